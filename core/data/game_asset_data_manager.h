#pragma once

#include <vector>

#include "core/data/game_asset_data.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Data {

// The scene's asset registries, initialised and torn down together in list order. It holds them by
// handle: a registry destroyed with its object is skipped.
class GameAssetDataManager : public engine::Singleton<GameAssetDataManager> {
public:
    static constexpr const char* kTypeName = "Client::Data::GameAssetDataManager";

    void SetDataList(std::vector<engine::Ref<GameAssetData<>>> list) { data_list_ = std::move(list); }
    const std::vector<engine::Ref<GameAssetData<>>>& dataList() const { return data_list_; }
    bool isInited() const { return is_inited_; }

    void Init();
    void UnInit();
    void Collect();

private:
    std::vector<engine::Ref<GameAssetData<>>> data_list_;
    bool is_inited_ = false;
};

}  // namespace Client::Data
