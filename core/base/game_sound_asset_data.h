#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio.h"

namespace engine {
class Resources;
}

namespace Client::Base {

// The sound table: key → clip and volume.
class GameSoundAssetData {
public:
    struct AssetData {
        std::string key_;
        std::shared_ptr<const engine::AudioClip> asset;
        float volume = 0.5f;
    };

    // Reads a JSON list of {"key", "file", "volume"}; clips are loaded through `resources`.
    // Malformed entries and missing clips are logged; the rest of the table loads.
    static GameSoundAssetData FromJson(std::string_view text, engine::Resources& resources);
    // The table at `path` ("Sound/sound_table"); an empty table, logged, when it cannot be read.
    static GameSoundAssetData Load(engine::Resources& resources, std::string_view path);

    void SetDataList(std::vector<AssetData> list) { data_list_ = std::move(list); }
    const std::vector<AssetData>& dataList() const { return data_list_; }

    // A second entry with one key is logged and left out.
    void Init();
    void UnInit() { data_dict_.clear(); }
    // None for an empty or unknown key.
    std::shared_ptr<const engine::AudioClip> GetGameSoundByKey(const std::string& key) const;
    // 1 for an empty or unknown key.
    float GetVolumeByKey(const std::string& key) const;

private:
    std::vector<AssetData> data_list_;
    std::map<std::string, AssetData> data_dict_;
};

}  // namespace Client::Base
