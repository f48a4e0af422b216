/*
 * Sorts level rows into groups by suit type and tracks the highest level in each. ParseItem picks
 * or creates the group, then Add files the row by level and updates the maximum. Lookups by suit
 * go through group_dict_, and those by level ask the group found there. A suit without rows yields
 * null, or 0 for its maximum level.
 */
#include "core/data/spider_level_data_manager.h"

namespace Client::Data::Definition {

SpiderLevelDataImpl::SpiderLevelDataImpl(const DefinitionRowReader& row) {
    spider_suit_type_ = row.GetEnum<SpiderSuitType>("suit_type");
    level_ = row.GetInt("level");
    winning_streak_ = row.GetInt("winning_streak");
    lose_streak_ = row.GetInt("lose_streak");
    down_level_ = row.GetInt("down_level");
    start_play_count_ = row.GetInt("start_play_count");
    best_score_level_ = row.GetInt("best_score_level");
    difficult_level_ = row.GetInt("difficult_level");
}

bool SpiderLevelDataGroupImpl::Add(std::unique_ptr<SpiderLevelDataImpl> row) {
    // The pointer and the level are taken here because row gives up the object in the move below.
    const SpiderLevelDataImpl* raw = row.get();
    const int level = row->level();
    const bool fresh = rows_.Add(std::move(row), level);
    // A repeated level never passes this test, since the maximum is already at least that high, so
    // max_level_data_ cannot come to point at a refused row. With levels 1, 3, 2 it goes to 1,
    // then to 3, and stays there.
    if (max_level_data_ == nullptr || level > max_level_data_->level()) max_level_data_ = raw;
    return fresh;
}

int SpiderLevelDataManagerImpl::GetCountOfRows() const {
    int count = 0;
    for (const auto& group : group_list_) count += group->GetCountOfSpiderLevelData();
    return count;
}

void SpiderLevelDataManagerImpl::UnInit() {
    // Emptied first, because its pointers refer to groups that the next line destroys.
    group_dict_.clear();
    group_list_.clear();
    DefinitionData::UnInit();
}

const SpiderLevelDataGroup* SpiderLevelDataManagerImpl::GetSlotGroupDataGroupByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(group_list_.size())) return nullptr;
    return group_list_[static_cast<size_t>(index)].get();
}

const SpiderLevelDataGroup* SpiderLevelDataManagerImpl::GetSpiderLevelDataGroupBySuitType(SpiderSuitType suit_type) const {
    auto it = group_dict_.find(suit_type);
    return it == group_dict_.end() ? nullptr : it->second;
}

const SpiderLevelData* SpiderLevelDataManagerImpl::GetSpdierLevelDataBySuitTypeAndLevel(SpiderSuitType suit_type,
                                                                                      int level) const {
    const auto* group = GetSpiderLevelDataGroupBySuitType(suit_type);
    // Null covers both misses: a suit without a group and a level the group lacks.
    return group ? group->GetSpiderLeveldataByLevel(level) : nullptr;
}

int SpiderLevelDataManagerImpl::GetMaxLevelBySuitType(SpiderSuitType suit_type) const {
    const auto* group = GetSpiderLevelDataGroupBySuitType(suit_type);
    return group ? group->maxLevel() : 0;
}

void SpiderLevelDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<SpiderLevelDataImpl>(row);
    const auto suit = data->spiderSuitType();
    auto it = group_dict_.find(suit);
    if (it == group_dict_.end()) {
        group_list_.push_back(std::make_unique<SpiderLevelDataGroupImpl>(suit));
        it = group_dict_.emplace(suit, group_list_.back().get()).first;
    }
    // Kept for the duplicate message, as data is moved away first. The message names the suit too,
    // since the same level may occur under another suit.
    const int level = data->level();
    if (!it->second->Add(std::move(data))) {
        LogDuplicate("level", ExtendMethod::EnumText(suit) + " " + std::to_string(level));
    }
}

}  // namespace Client::Data::Definition
