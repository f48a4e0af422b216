#include "core/data/game_asset_data_manager.h"

namespace Client::Data {

namespace {

// Over a copy of the list, so that a registry may change it; destroyed registries are skipped.
template <class F>
void Each(const std::vector<engine::Ref<GameAssetData<>>>& list, F fn) {
    const auto copy = list;
    for (const auto& ref : copy) {
        if (GameAssetData<>* data = ref.get()) fn(*data);
    }
}

}  // namespace

void GameAssetDataManager::Init() {
    Each(data_list_, [](GameAssetData<>& data) { data.Init(); });
    is_inited_ = true;
}

void GameAssetDataManager::UnInit() {
    Each(data_list_, [](GameAssetData<>& data) { data.UnInit(); });
    is_inited_ = false;
}

void GameAssetDataManager::Collect() {
    Each(data_list_, [](GameAssetData<>& data) { data.Collect(); });
}

}  // namespace Client::Data
