/*
 * Fills the daily challenge table one row element at a time, copying three attributes into each
 * row, and answers lookups by month with a linear scan.
 */
#include "core/data/daily_challenge_data_manager.h"

namespace Client::Data::Definition {

DailyChallengeDataImpl::DailyChallengeDataImpl(const DefinitionRowReader& row) {
    daily_id_ = row.GetInt("daily_id");
    month_time_ = row.GetInt("month_time");
    bg_path_ = row.GetString("bg_path");
}

const DailyChallengeData* DailyChallengeDataManagerImpl::GetDailyChallengeInfoByMonthTime(int month_time) const {
    for (const auto& row : rows_.rows()) {
        if (row->monthTime() == month_time) return row.get();
    }
    return nullptr;
}

void DailyChallengeDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void DailyChallengeDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<DailyChallengeDataImpl>(row);
    // The id is read out first because the next line moves the row away, and the id is still
    // needed for the duplicate message.
    const int id = data->dailyID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("daily_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
