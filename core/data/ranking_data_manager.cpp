/*
 * Groups leaderboard entries by ranking type as rows are parsed. ParseItem finds or creates the
 * group for the row's type and appends to it; counts and lookups then read the same groups. Groups
 * stand in the order their types first appeared.
 */
#include "core/data/ranking_data_manager.h"

namespace Client::Data::Definition {

RankingDataImpl::RankingDataImpl(const DefinitionRowReader& row) {
    ranking_type_ = row.GetEnum<RankingType>("ranking_type");
    player_name_ = row.GetString("player_name");
    score_ = row.GetInt("score");
}

const RankingData* RankingDataGroupImpl::GetRankingDataByIndex(int index) const {
    // The range check comes before the cast, since -1 cast to size_t would become a huge index.
    if (index < 0 || index >= GetCountOfRankingData()) return nullptr;
    return data_list_[static_cast<size_t>(index)].get();
}

int RankingDataManagerImpl::GetCountOfRows() const {
    int count = 0;
    for (const auto& group : group_list_) count += group->GetCountOfRankingData();
    return count;
}

void RankingDataManagerImpl::UnInit() {
    // The map holds raw pointers to the groups, so it is emptied before group_list_ destroys them.
    group_dict_.clear();
    group_list_.clear();
    DefinitionData::UnInit();
}

const RankingDataGroup* RankingDataManagerImpl::GetRankingDataGroupByIndex(int index) const {
    if (index < 0 || index >= GetCountOfRankingDataGroup()) return nullptr;
    return group_list_[static_cast<size_t>(index)].get();
}

const RankingDataGroup* RankingDataManagerImpl::GetRankingDataGroupByRankingType(RankingType ranking_type) const {
    auto it = group_dict_.find(ranking_type);
    return it == group_dict_.end() ? nullptr : it->second;
}

void RankingDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<RankingDataImpl>(row);
    const auto type = data->rankingType();
    auto it = group_dict_.find(type);
    if (it == group_dict_.end()) {
        group_list_.push_back(std::make_unique<RankingDataGroupImpl>(type));
        // The stored pointer survives growth of group_list_, because the vector moves the
        // unique_ptrs and not the groups they own.
        it = group_dict_.emplace(type, group_list_.back().get()).first;
    }
    it->second->Add(std::move(data));
}

}  // namespace Client::Data::Definition
