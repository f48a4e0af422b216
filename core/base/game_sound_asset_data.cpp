/*
 * Turns a JSON list of sounds into a table of loaded clips and volumes, then answers lookups by
 * key. Load reads the text and hands it to FromJson, which fills only the list. The dictionary
 * that both getters search stays empty until Init copies the list into it.
 */
#include "core/base/game_sound_asset_data.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Base {

namespace {
constexpr const char* kLog = "sound";
}

GameSoundAssetData GameSoundAssetData::FromJson(std::string_view text, engine::Resources& resources) {
    GameSoundAssetData table;
    // The false argument turns parse exceptions off, so broken text comes back as a discarded
    // value that the next check catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Log::Error(kLog, "sound table is not a JSON list; no sounds");
        return table;
    }
    std::vector<AssetData> list;
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& entry = doc[i];
        if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() || !entry.contains("file") ||
            !entry["file"].is_string()) {
            engine::Log::Error(kLog, "sound table entry " + std::to_string(i) + " lacks a text \"key\" or \"file\"; skipped");
            continue;
        }
        AssetData data;
        data.key_ = entry["key"].get<std::string>();
        const std::string file = entry["file"].get<std::string>();
        if (entry.contains("volume")) {
            if (entry["volume"].is_number()) {
                data.volume = entry["volume"].get<float>();
            } else {
                engine::Log::Error(kLog, "sound '" + data.key_ + "': \"volume\" is not a number; 0.5 used");
            }
        }
        // An entry whose clip is not found is still listed with a null asset, so its key keeps its
        // volume while GetGameSoundByKey gives null.
        data.asset = engine::LoadAudioClip(resources, file);
        if (!data.asset) engine::Log::Error(kLog, "sound '" + data.key_ + "': clip '" + file + "' not found");
        list.push_back(std::move(data));
    }
    table.SetDataList(std::move(list));
    return table;
}

GameSoundAssetData GameSoundAssetData::Load(engine::Resources& resources, std::string_view path) {
    const auto text = resources.LoadText(path);
    if (!text) {
        engine::Log::Error(kLog, "sound table '" + std::string(path) + "' not found; no sounds");
        return {};
    }
    return FromJson(*text, resources);
}

// The dictionary is not cleared first: a second Init without UnInit logs the earlier keys as
// listed twice and keeps their old data.
void GameSoundAssetData::Init() {
    for (const AssetData& data : data_list_) {
        if (data_dict_.contains(data.key_)) {
            engine::Log::Error(kLog, "sound key '" + data.key_ + "' listed twice; first kept");
            continue;
        }
        data_dict_.emplace(data.key_, data);
    }
}

std::shared_ptr<const engine::AudioClip> GameSoundAssetData::GetGameSoundByKey(const std::string& key) const {
    auto it = data_dict_.find(key);
    return it == data_dict_.end() ? nullptr : it->second.asset;
}

float GameSoundAssetData::GetVolumeByKey(const std::string& key) const {
    auto it = data_dict_.find(key);
    // An unknown key gives 1, whereas a listed entry without a usable volume gives the 0.5 that
    // AssetData starts with.
    return it == data_dict_.end() ? 1.f : it->second.volume;
}

}  // namespace Client::Base
