#pragma once

#include <optional>
#include <string>

#include "core/data/game_asset_data.h"
#include "engine/sprite.h"

namespace Client::Data {

struct CardAsset {
    std::string path;
    std::optional<engine::Sprite> asset;
    std::string atlas;  // the atlas the picture came from; not read here
};

// Card pictures by path. Nothing in the running game fills or asks it; the card faces come from the
// theme atlases.
class CardAssetData : public PathAssetData<CardAssetData, CardAsset> {
public:
    static constexpr const char* kTypeName = "Client::Data::CardAssetData";

    // Null for an empty or unknown path, an entry without a picture, and before Init.
    const engine::Sprite* GetGameIconByPath(const std::string& path) const;
};

}  // namespace Client::Data
