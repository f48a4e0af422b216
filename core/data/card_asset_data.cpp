/*
 * Finds a card picture by path and returns a pointer into the stored entry.
 */
#include "core/data/card_asset_data.h"

namespace Client::Data {

const engine::Sprite* CardAssetData::GetGameIconByPath(const std::string& path) const {
    const AssetData* entry = Find(path);
    // The entry may exist without a picture, so both levels are tested before the optional is
    // dereferenced.
    return entry && entry->asset ? &*entry->asset : nullptr;
}

}  // namespace Client::Data
