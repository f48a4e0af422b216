/*
 * Keeps a ranked list of scores and converts it to and from JSON. Ranks are made only in
 * UpdateGameRecordInfo, which appends, sorts, renumbers and cuts the list; loaded records keep
 * their stored rank and order until then. The lookups return pointers into the vector, so a
 * pointer must not be kept across an update, a load or UnInit.
 */
#include "records/game_record_info_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "records/record_reader.h"

namespace Client::Info::User {

nlohmann::ordered_json GameRecordInfoImpl::SaveToJsonData() const {
    return nlohmann::ordered_json{{"rank", rank_}, {"score", score_}, {"record_time", record_time_.ToText()}};
}

void GameRecordInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    rank_ = reader.Int("rank", rank_);
    score_ = reader.Int("score", score_);
    record_time_ = reader.Date("record_time", record_time_);
}

std::optional<UserInfo<>::SavedJson> GameRecordInfoManagerImpl::SaveToJsonData() const {
    if (info_list_.empty()) return std::nullopt;
    SavedJson list = SavedJson::array();
    for (const auto& info : info_list_) list.push_back(info.SaveToJsonData());
    return SavedJson{{"record_list", std::move(list)}};
}

bool GameRecordInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    // Null gives false and leaves the list alone, while an object without a record array still
    // counts as loaded.
    if (json == nullptr) return false;
    const RecordReader member(*json, "GameRecord");
    const auto* list = member.Array("record_list");
    if (list == nullptr) return true;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto path = "GameRecord.record_list[" + std::to_string(i) + "]";
        if (!(*list)[i].is_object()) {
            engine::Log::Warn("GameRecord", path + ": not an object; dropped");
            continue;
        }
        GameRecordInfoImpl info;
        info.LoadFromJsonData((*list)[i], path);
        info_list_.push_back(info);
    }
    return true;
}

const GameRecordInfo* GameRecordInfoManagerImpl::GetGameRecordInfoByIndex(int index) const {
    // The range is tested while the index is still signed; a negative one cast to size_t would
    // become huge.
    return index >= 0 && index < GetCountOfGameRecordInfo() ? &info_list_[static_cast<size_t>(index)] : nullptr;
}

const GameRecordInfo* GameRecordInfoManagerImpl::GetGameRecordInfoByRank(int rank) const {
    auto it = std::find_if(info_list_.begin(), info_list_.end(), [rank](const auto& info) { return info.rank() == rank; });
    return it == info_list_.end() ? nullptr : &*it;
}

const GameRecordInfo* GameRecordInfoManagerImpl::GetGameRecordInfoAtLast() const {
    return info_list_.empty() ? nullptr : &info_list_.back();
}

GameRecordInfoImpl GameRecordInfoManagerImpl::UpdateGameRecordInfo(int score) {
    // Rank 0 is a placeholder until the numbering loop below.
    info_list_.emplace_back(0, score, DateTime::Now());
    GameRecordInfoImpl added = info_list_.back();
    const auto added_at = info_list_.size() - 1;
    // Equal scores keep the earlier record first; equal times keep the list order.
    std::vector<size_t> order(info_list_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorting positions instead of records lets the loop recognise the new record even if another
    // has the same score and time. With scores 50 and 30 stored and 40 added, order becomes 0, 2,
    // 1 and the new record gets rank 2.
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const auto& x = info_list_[a];
        const auto& y = info_list_[b];
        if (x.score() != y.score()) return x.score() > y.score();
        return x.recordTime() < y.recordTime();
    });
    std::vector<GameRecordInfoImpl> sorted;
    for (size_t i = 0; i < order.size(); ++i) {
        auto info = info_list_[order[i]];
        info.SetRank(static_cast<int>(i) + 1);
        if (order[i] == added_at) added.SetRank(info.rank());
        sorted.push_back(info);
    }
    // The cut follows the numbering, so a score that comes eleventh leaves the list while the
    // returned copy still says rank 11.
    if (sorted.size() > kMaxRecords) sorted.resize(kMaxRecords);
    info_list_ = std::move(sorted);
    return added;
}

}  // namespace Client::Info::User
