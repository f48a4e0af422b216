/*
 * Looks up an audio clip by name and shares its ownership with the caller; a miss gives null.
 */
#include "core/data/sound_asset_data.h"

namespace Client::Data {

std::shared_ptr<const engine::AudioClip> SoundAssetData::GetSoundByName(const std::string& name) const {
    const AssetData* entry = Find(name);
    return entry ? entry->asset : nullptr;
}

}  // namespace Client::Data
