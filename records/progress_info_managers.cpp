/*
 * Keeps a level per suit count, the selected daily-challenge day, and play statistics per suit
 * count. The level and statistics managers each own a map of records and save one JSON member per
 * map key. Loading writes only into records that exist, so the map must be filled first: by Init
 * for levels, by the constructor for statistics. A missing or wrongly typed value leaves the
 * present one standing, so a load merges into the records instead of replacing them.
 */
#include "records/progress_info_managers.h"

#include "core/base/extend_method.h"

namespace Client::Info::User {

using Data::Definition::SpiderSuitType;

// The cached row is checked against the current level on each call, so SetLevel need not clear it.
// A level without a row leaves the cache null and is searched for again next time. The row is
// borrowed from the table, not owned.
int SpiderLevelInfoImpl::difficultLevel() const {
    if (level_data_ == nullptr || level_data_->level() != level_) {
        const auto* table = Data::DefinitionData<Data::Definition::SpiderLevelDataManager>::instance();
        level_data_ = table ? table->GetSpdierLevelDataBySuitTypeAndLevel(suit_, level_) : nullptr;
    }
    return level_data_ ? level_data_->difficultLevel() : 0;
}

void SpiderLevelInfoManagerImpl::Init() {
    info_dict_.clear();
    const auto* table = Data::DefinitionData<Data::Definition::SpiderLevelDataManager>::instance();
    // A null table ends the loop before its count is read and leaves the map empty; saving then
    // gives an empty object.
    for (int i = 0; table && i < table->GetCountOfSpiderLevelData(); ++i) {
        const auto suit = table->GetSlotGroupDataGroupByIndex(i)->spiderSuitType();
        // When two groups share a suit count, emplace keeps the record already there.
        info_dict_.emplace(suit, std::make_unique<SpiderLevelInfoImpl>(suit, 1));
    }
}

std::optional<UserInfo<>::SavedJson> SpiderLevelInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto& [suit, info] : info_dict_) {
        SavedJson item = SavedJson::object();
        item["level"] = info->level();
        // LoadFromJsonData builds the same key; changing one side alone would leave saved levels
        // unread.
        json["suit_type_" + ExtendMethod::EnumText(suit)] = std::move(item);
    }
    return json;
}

bool SpiderLevelInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    for (auto& [suit, info] : info_dict_) {
        auto it = json->find("suit_type_" + ExtendMethod::EnumText(suit));
        if (it == json->end() || !it->is_object()) continue;
        // A level written as 3.0 is a floating-point number to the JSON library and is passed
        // over.
        if (auto level = it->find("level"); level != it->end() && level->is_number_integer()) {
            info->SetLevel(static_cast<int>(level->get<int64_t>()));
        }
    }
    return true;
}

SpiderLevelInfo* SpiderLevelInfoManagerImpl::GetSpiderLevelInfoBySuitType(SpiderSuitType suit_type) const {
    auto it = info_dict_.find(suit_type);
    return it == info_dict_.end() ? nullptr : it->second.get();
}

// Daily-challenge wins are booked by the daily calendar's own records; until then every day counts
// as newly won with no trophy.
std::pair<bool, DailyChallengeTrophyType> DailyChallengeInfoManagerImpl::ClearDay(const DateTime&) {
    return {true, DailyChallengeTrophyType::None};
}

// The bounds themselves are valid: midnight of the first day passes, and so does today's midnight,
// since it is not later than now.
bool DailyChallengeInfoManagerImpl::IsInvalidDay(const DateTime& day) const {
    static constexpr DateTime kFirstDay{2018, 1, 1, 0, 0, 0};
    return day < kFirstDay || day > DateTime::Now();
}

void DailyChallengeInfoManagerImpl::SelectDailyChallengeNextDayInfo(const DateTime& day) {
    // The time of day is dropped before 24 hours are added, so 2020-02-28 15:30 selects
    // 2020-02-29.
    SelectDay(DateTime::FromTotalSeconds(day.Date().TotalSeconds() + 86'400));
}

DateTime DailyChallengeInfoManagerImpl::selectedDayTime() {
    // Today is stored at the first request, so the selection does not move on when midnight
    // passes.
    if (!selected_day_) selected_day_ = DateTime::Now().Date();
    return *selected_day_;
}

void GameStatisticsInfoImpl::PlayCountUp() {
    ++play_count_;
    ++lifetime_play_count_;
}

bool GameStatisticsInfoImpl::UpdateBestScore(int score) {
    // A tie is no new best, and because the stored best starts at 0, a first score of 0 returns
    // false too.
    if (score <= best_score_) return false;
    best_score_ = score;
    return true;
}

bool GameStatisticsInfoImpl::UpdateBestClearTime(TimeSpan play_time) {
    // Zero ticks mean no time yet, so the first one is taken whatever its length. With 90 seconds
    // stored, another 90 returns false and 80 replaces it.
    if (best_clear_time_.ticks != 0 && play_time >= best_clear_time_) return false;
    best_clear_time_ = play_time;
    return true;
}

bool GameStatisticsInfoImpl::UpdateBestClearMove(int move_count) {
    // Without the zero test no positive count could beat the initial 0. A first 120 is stored,
    // then 130 is refused and 110 replaces it.
    if (best_clear_move_ != 0 && move_count >= best_clear_move_) return false;
    best_clear_move_ = move_count;
    return true;
}

nlohmann::ordered_json GameStatisticsInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["play_count"] = play_count_;
    json["clear_count"] = clear_count_;
    json["play_time"] = play_time_.ToText();
    json["best_clear_time"] = best_clear_time_.ToText();
    json["best_clear_move"] = best_clear_move_;
    json["best_score"] = best_score_;
    json["indelible_play_count"] = lifetime_play_count_;
    return json;
}

// The keys must match those in SaveToJsonData. Times travel as text, and text that TimeSpan::Parse
// rejects leaves the present value.
void GameStatisticsInfoImpl::LoadFromJsonData(const nlohmann::json& json) {
    auto read_int = [&json](const char* key, int& out) {
        if (auto it = json.find(key); it != json.end() && it->is_number_integer()) out = it->get<int>();
    };
    auto read_span = [&json](const char* key, TimeSpan& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) {
            if (auto span = TimeSpan::Parse(it->get<std::string>())) out = *span;
        }
    };
    read_int("play_count", play_count_);
    read_int("clear_count", clear_count_);
    read_span("play_time", play_time_);
    read_span("best_clear_time", best_clear_time_);
    read_int("best_clear_move", best_clear_move_);
    read_int("best_score", best_score_);
    read_int("indelible_play_count", lifetime_play_count_);
}

GameStatisticsInfoManagerImpl::GameStatisticsInfoManagerImpl() { DefaultSetting(); }

// Builds new records instead of zeroing the old ones, so pointers obtained earlier from
// GetGameStatisticsInfoByStatisticsType are no longer valid.
void GameStatisticsInfoManagerImpl::DefaultSetting() {
    info_dict_.clear();
    for (StatisticsType type : {StatisticsType::Suit1, StatisticsType::Suit2, StatisticsType::Suit4}) {
        info_dict_.emplace(type, std::make_unique<GameStatisticsInfoImpl>(type));
    }
}

std::optional<UserInfo<>::SavedJson> GameStatisticsInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    for (const auto& [type, info] : info_dict_) json["statistics_" + ExtendMethod::EnumText(type)] = info->SaveToJsonData();
    return json;
}

bool GameStatisticsInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    for (auto& [type, info] : info_dict_) {
        auto it = json->find("statistics_" + ExtendMethod::EnumText(type));
        if (it != json->end() && it->is_object()) info->LoadFromJsonData(*it);
    }
    return true;
}

bool GameStatisticsInfoManagerImpl::isFirstPlay() const {
    // Asks the lifetime counter, which PlayCountUp raises together with the resettable one.
    for (const auto& [type, info] : info_dict_) {
        if (info->lifetimePlayCount() > 0) return false;
    }
    return true;
}

int GameStatisticsInfoManagerImpl::GetCountOfTotalClear() const {
    int total = 0;
    for (const auto& [type, info] : info_dict_) total += info->clearCount();
    return total;
}

GameStatisticsInfo* GameStatisticsInfoManagerImpl::GetGameStatisticsInfoByStatisticsType(StatisticsType type) const {
    auto it = info_dict_.find(type);
    return it == info_dict_.end() ? nullptr : it->second.get();
}

}  // namespace Client::Info::User
