#pragma once

#include <memory>
#include <string>

#include "core/data/game_asset_data.h"
#include "engine/audio.h"

namespace Client::Data {

struct SoundAsset {
    std::string path;
    std::shared_ptr<const engine::AudioClip> asset;
};

// Audio clips by path. The game's sounds come through the sound table instead; this registry answers
// only those who ask it.
class SoundAssetData : public PathAssetData<SoundAssetData, SoundAsset> {
public:
    static constexpr const char* kTypeName = "Client::Data::SoundAssetData";

    // Null for an empty or unknown name, and before Init.
    std::shared_ptr<const engine::AudioClip> GetSoundByName(const std::string& name) const;
};

}  // namespace Client::Data
