/*
 * Loads experience tiers and answers which tier a level or an amount of experience belongs to.
 * ParseItem takes a tier's lower bound from the tier one level below, so the table must list lower
 * levels first. It also moves the maximum mark as higher levels arrive, and the lookups use the
 * marked row for values past the end.
 */
#include "core/data/tier_level_data_manager.h"

namespace Client::Data::Definition {

TierLevelDataImpl::TierLevelDataImpl(const DefinitionRowReader& row) {
    level_ = row.GetInt("level");
    name_ = row.GetString("name");
    sub_level_ = row.GetInt("sub_level");
    absolute_max_exp_ = row.GetInt("absolute_max_exp");
    icon_path_ = row.GetString("icon_path");
}

float TierLevelData::GetRelativeExpRate(int absoulte_exp) const {
    // Widened to 64 bits so the subtraction cannot overflow. With bounds 100 and 300, 150 gives 50
    // / 200 = 0.25; there is no upper cap, so 350 gives 1.25.
    const int64_t gained = static_cast<int64_t>(absoulte_exp) - absolute_min_exp_;
    if (gained <= 0) return 0.f;
    return static_cast<float>(gained) / static_cast<float>(static_cast<int64_t>(absolute_max_exp_) - absolute_min_exp_);
}

void TierLevelDataManagerImpl::UnInit() {
    rows_.Clear();
    // Points into rows_, so it goes with them; the next ParseItem would otherwise read a stale
    // row.
    max_level_data_ = nullptr;
    DefinitionData::UnInit();
}

const TierLevelData* TierLevelDataManagerImpl::GetTierLevelDataByLevel(int level) const {
    if (const auto* row = rows_.ByKey(level)) return row;
    // Above the top, the top row answers: with a maximum of 10, level 12 gives row 10, while a
    // missing level below 10 gives null.
    return max_level_data_ != nullptr && level >= maxLevel() ? max_level_data_ : nullptr;
}

const TierLevelData* TierLevelDataManagerImpl::GetTierLevelDataByExp(int absolute_exp) const {
    for (const auto& row : rows_.rows()) {
        if (row->ContainExp(absolute_exp)) return row.get();
    }
    // Reached when no tier's range holds the value. At or beyond the top tier's upper bound the
    // top tier answers; anything else is null.
    return IsMaxLevelByExp(absolute_exp) ? max_level_data_ : nullptr;
}

const TierLevelData* TierLevelDataManagerImpl::GetNextTierLevelDataByLevel(int level) const {
    // Goes by position and not by level + 1. An unknown level has index -1, so the row at index 0
    // is asked for.
    const int index = GetIndexByLevel(level);
    return rows_.ByIndex(index + 1);
}

int TierLevelDataManagerImpl::GetIndexByLevel(int level) const {
    for (int i = 0; i < rows_.count(); ++i) {
        if (rows_.ByIndex(i)->level() == level) return i;
    }
    return -1;
}

int TierLevelDataManagerImpl::GetAbsoluteMaxExpOfPrevLevel(int level) const {
    const auto* prev = rows_.ByKey(level - 1);
    return prev ? prev->absoluteMaxExp() : 0;
}

void TierLevelDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<TierLevelDataImpl>(row);
    const int level = data->level();
    // Level 1 with maximum 100, then level 2 with 250, makes level 2 cover 100 to 249. Were level
    // 2 parsed first, it would find no predecessor and start at 0.
    data->SetAbsoluteMinExp(GetAbsoluteMaxExpOfPrevLevel(level));
    TierLevelDataImpl* raw = data.get();
    if (!rows_.Add(std::move(data), level)) LogDuplicate("level", std::to_string(level));
    // A duplicate level stops here too, because the maximum is at least that level, so raw is used
    // below only for a row the list accepted.
    if (max_level_data_ != nullptr && max_level_data_->level() >= level) return;
    if (max_level_data_ != nullptr) max_level_data_->SetMaxLevel(false);
    max_level_data_ = raw;
    raw->SetMaxLevel(true);
}

}  // namespace Client::Data::Definition
