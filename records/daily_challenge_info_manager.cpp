/*
 * Records which calendar days were won and derives counts and trophies from them. The manager
 * holds months and a month holds days; both levels pair an owning list in creation order with a
 * map of raw pointers for lookup, and most lookups create the record they miss. A win is a clear
 * time on a day record, and only won days reach the save. Loading filters the member keys and
 * sorts them before creating records, so a fresh load leaves the lists in calendar order. The
 * manager also keeps the selected day and the day of the last invitation.
 */
#include "records/daily_challenge_info_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "records/game_statistics_info_manager.h"
#include "records/record_reader.h"

namespace Client::Info::User {
namespace {

constexpr std::string_view kMember = "DailyChallenge";
constexpr int kBronzeDays = kBronzeTrophyDays;
constexpr int kSilverDays = kSilverTrophyDays;

// Both ends are inclusive. A date at 00:00:00 becomes valid the moment that day begins, so today
// passes and tomorrow does not.
bool IsInvalid(const DateTime& day) {
    return day < DailyChallengeInfoManagerImpl::kStartDateTime || DateTime::Now() < day;
}

// The decimal number after `prefix` up to `end` (or the text's end), without sign or leading zeros.
std::optional<int> ReadNumber(std::string_view& text) {
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9') ++n;
    // Six digits at most keep the value within int, the largest being 999999. A lone "0" passes
    // but "07" does not, so a number has one spelling and two different keys cannot name the same
    // day or month.
    if (n == 0 || n > 6 || (n > 1 && text[0] == '0')) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + n, value);
    // Dropping the digits leaves the caller at whatever follows them; on failure the text is left
    // untouched.
    text.remove_prefix(n);
    return value;
}

// (year, month) of a "month_Y_M" key; none for any other key.
std::optional<std::pair<int, int>> MonthKey(std::string_view key) {
    // "month_2024_3" gives (2024, 3), while "month_2024_03" and "month_2024_3x" give none. The
    // range is not tested here, so "month_2024_13" still parses and the loader has to refuse it.
    if (!key.starts_with("month_")) return std::nullopt;
    key.remove_prefix(6);
    const auto year = ReadNumber(key);
    if (!year || key.empty() || key[0] != '_') return std::nullopt;
    key.remove_prefix(1);
    const auto month = ReadNumber(key);
    if (!month || !key.empty()) return std::nullopt;
    return std::pair{*year, *month};
}

// "daily_7" gives 7. The upper limit is left to the caller, which knows the length of the month.
std::optional<int> DayKey(std::string_view key) {
    if (!key.starts_with("daily_")) return std::nullopt;
    key.remove_prefix(6);
    const auto day = ReadNumber(key);
    if (!day || !key.empty()) return std::nullopt;
    return day;
}

// The numbers must stay unpadded, since MonthKey refuses leading zeros: March 2024 is
// "month_2024_3".
std::string MonthName(const DateTime& month) {
    return "month_" + std::to_string(month.year) + "_" + std::to_string(month.month);
}

}  // namespace

bool DailyChallengeDayInfoImpl::Clear() {
    if (isClear()) return false;
    clear_time_ = DateTime::Now();
    return true;
}

// Days without a record count as not won, so a 31-day month needs 31 won records. Nothing resets
// the flag, so changing a clear time afterwards does not undo it.
bool DailyChallengeMonthInfoImpl::isAllCrear() const {
    if (!all_clear_ && GetCountOfClearDay() >= countOfDay()) all_clear_ = true;
    return all_clear_;
}

const Data::Definition::DailyChallengeData* DailyChallengeMonthInfoImpl::dailyChallengeData() const {
    // The optional tells "not looked up yet" from "looked up, no row". A null result is kept as
    // well, so the table has to be available before the first call. The row is chosen by month
    // number alone, which makes the same month of different years share it.
    if (!daily_challenge_data_) {
        const auto* table = Data::DefinitionData<Data::Definition::DailyChallengeDataManager>::instance();
        daily_challenge_data_ = table ? table->GetDailyChallengeInfoByMonthTime(month_time_.month) : nullptr;
    }
    return *daily_challenge_data_;
}

std::optional<engine::Sprite> DailyChallengeMonthInfoImpl::bgTexture() const {
    const auto* row = dailyChallengeData();
    return row ? row->bgTexture() : std::nullopt;
}

DailyChallengeDayInfo* DailyChallengeMonthInfoImpl::GetDailyChallengeDayInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfDailyChallengeDayInfo() ? info_list_[static_cast<size_t>(index)].get()
                                                                   : nullptr;
}

// Only the day number of the argument is used; year and month come from this record. The date must
// therefore belong to this month, which the manager's lookup ensures by picking the month first.
DailyChallengeDayInfoImpl* DailyChallengeMonthInfoImpl::GetDailyChallengeDayInfoByDayTime(const DateTime& day) {
    if (auto it = info_dict_.find(day.day); it != info_dict_.end()) return it->second;
    auto info = std::make_unique<DailyChallengeDayInfoImpl>(DateTime{month_time_.year, month_time_.month, day.day});
    auto* raw = info.get();
    info_dict_.emplace(day.day, raw);
    // The map points at the heap object, not at the list slot, so growth of the list does not
    // disturb it. List positions follow creation, so an index is not a day number.
    info_list_.push_back(std::move(info));
    return raw;
}

// Days without a record count as not won, and a record is created just for the day returned. On 10
// March with the 9th and 10th won, days 31 to 11 are skipped as future and the 8th is the answer.
DailyChallengeDayInfo* DailyChallengeMonthInfoImpl::GetDailyChallengeDayInfoByNotClearAtLast() {
    for (int d = countOfDay(); d >= 1; --d) {
        const DateTime day{month_time_.year, month_time_.month, d};
        if (IsInvalid(day)) continue;
        auto it = info_dict_.find(d);
        if (it == info_dict_.end() || !it->second->isClear()) return GetDailyChallengeDayInfoByDayTime(day);
    }
    // Reached when the valid days are all won or the month has none; the first day is returned
    // even if it is won or still ahead.
    return GetDailyChallengeDayInfoByDayTime(month_time_);
}

DailyChallengeTrophyType DailyChallengeMonthInfoImpl::GetAchieveTrophyOfChallenge() const {
    const int n = GetCountOfClearDay();
    // The first match wins, so the trophies are tested from the highest down.
    if (isAllCrear()) return DailyChallengeTrophyType::Gold;
    if (n >= kSilverDays) return DailyChallengeTrophyType::Silver;
    if (n >= kBronzeDays) return DailyChallengeTrophyType::Bronze;
    return DailyChallengeTrophyType::None;
}

DailyChallengeMonthInfo::TrophyProgress DailyChallengeMonthInfoImpl::GetNextTrophyInfoOfChallenge() const {
    const int n = GetCountOfClearDay();
    if (isAllCrear()) return {DailyChallengeTrophyType::Gold, 0};
    // The number is what is missing to the next limit: 27 wins in a 30-day month, if past the
    // silver limit, give {Gold, 3}. A full month gives 0, meaning nothing is left to reach.
    if (n >= kSilverDays) return {DailyChallengeTrophyType::Gold, countOfDay() - n};
    if (n >= kBronzeDays) return {DailyChallengeTrophyType::Silver, kSilverDays - n};
    return {DailyChallengeTrophyType::Bronze, kBronzeDays - n};
}

bool DailyChallengeMonthInfoImpl::IsClearedDay(const DateTime& day) const {
    auto it = info_dict_.find(day.day);
    return it != info_dict_.end() && it->second->isClear();
}

DailyChallengeMonthInfo::ClearResult DailyChallengeMonthInfoImpl::ClearDay(const DateTime& day) {
    // A day already won leaves here, so replaying it cannot report a trophy again.
    if (!GetDailyChallengeDayInfoByDayTime(day)->Clear()) return {false, DailyChallengeTrophyType::None};
    const int n = GetCountOfClearDay();
    if (isAllCrear()) return {true, DailyChallengeTrophyType::Gold};
    // Equality, not >=, makes the trophy appear just for the win that reaches the limit; the next
    // win reports None unless it reaches another.
    if (n == kSilverDays) return {true, DailyChallengeTrophyType::Silver};
    if (n == kBronzeDays) return {true, DailyChallengeTrophyType::Bronze};
    return {true, DailyChallengeTrophyType::None};
}

int DailyChallengeMonthInfoImpl::GetCountOfClearDay() const {
    return static_cast<int>(std::count_if(info_list_.begin(), info_list_.end(), [](const auto& d) { return d->isClear(); }));
}

void DailyChallengeMonthInfoImpl::AllClear() {
    const DateTime now = DateTime::Now();
    for (const auto& day : info_list_) {
        // Days already won keep their earlier time, because Clear refuses them.
        if (day->dayTime() <= now) day->Clear();
    }
}

std::optional<nlohmann::ordered_json> DailyChallengeMonthInfoImpl::SaveToJsonData() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& day : info_list_) {
        // Records that exist only because something looked them up are left out.
        if (!day->isClear()) continue;
        json["daily_" + std::to_string(day->dayTime().day)] = nlohmann::ordered_json{{"clear_time", day->clearTime().ToText()}};
    }
    // None lets the manager leave out the whole month instead of writing an empty object.
    if (json.empty()) return std::nullopt;
    return json;
}

void DailyChallengeMonthInfoImpl::LoadFromJsonData(const nlohmann::json& json, const std::string& path) {
    const RecordReader reader(json, path);
    // The member's key decides the month.
    if (reader.Has("month_time") && reader.Date("month_time", month_time_) != month_time_) {
        reader.Warn("month_time", "names another month than the key; ignored");
    }
    // Days in day order, whatever order the keys have.
    std::map<int, const nlohmann::json*> days;
    for (const auto& [key, value] : json.items()) {
        if (key == "month_time") continue;
        const auto d = DayKey(key);
        // The month's real length decides: "daily_30" is refused in February.
        if (!d || *d < 1 || *d > countOfDay()) {
            reader.Warn(key, "not a day of the month; ignored");
        } else if (!value.is_object()) {
            reader.Warn(key, "not an object; ignored");
        } else {
            // The pointers refer into the caller's JSON, which stays alive for the whole call.
            days[*d] = &value;
        }
    }
    for (const auto& [d, value] : days) {
        auto* day = GetDailyChallengeDayInfoByDayTime(DateTime{month_time_.year, month_time_.month, d});
        const auto key = "daily_" + std::to_string(d);
        day->SetClearTime(RecordReader(*value, path + "." + key).Date("clear_time", day->clearTime()));
    }
}

void DailyChallengeInfoManagerImpl::UnInit() {
    // The selection points into a day record owned through info_list_, so it must not outlive the
    // clearing below. The same holds for the pointers in info_dict_.
    selected_daily_challenge_info_ = nullptr;
    info_dict_.clear();
    info_list_.clear();
    last_induce_time_ = DateTime::MinValue();
}

std::optional<UserInfo<>::SavedJson> DailyChallengeInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    // Written even without a won day, so this save is never empty.
    json["last_induce_time"] = last_induce_time_.ToText();
    for (const auto& month : info_list_) {
        if (auto saved = month->SaveToJsonData()) json[MonthName(month->monthTime())] = std::move(*saved);
    }
    return json;
}

// Only a null argument fails; unusable month keys are warned about and skipped. Records already
// present are not cleared first, so loading adds to them or updates them.
bool DailyChallengeInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    if (json == nullptr) return false;
    const RecordReader reader(*json, std::string(kMember));
    last_induce_time_ = reader.Date("last_induce_time", last_induce_time_);
    // Every month of the calendar, in calendar order, whatever today is.
    std::map<DateTime, const LoadedJson*> months;
    for (const auto& [key, value] : json->items()) {
        if (key == "last_induce_time") continue;
        const auto month = MonthKey(key);
        if (!month || month->first < kStartDateTime.year || month->first > 9999 || month->second < 1 ||
            month->second > 12) {
            reader.Warn(key, "not a month of the calendar; ignored");
            continue;
        }
        if (!value.is_object()) {
            reader.Warn(key, "not an object; ignored");
            continue;
        }
        // Dates as keys sort by time: October 2024 comes after September, whereas as text
        // "month_2024_10" would come before "month_2024_9".
        months[DateTime{month->first, month->second, 1}] = &value;
    }
    for (const auto& [month, value] : months) {
        GetDailyChallengeMonthInfoByMonthTime(month)->LoadFromJsonData(*value,
                                                                       std::string(kMember) + "." + MonthName(month));
    }
    return true;
}

DailyChallengeDayInfo* DailyChallengeInfoManagerImpl::selectedDailyCahllengeInfo() {
    // Today is taken once and then stays selected, even past midnight, until another day is
    // selected or UnInit runs.
    if (selected_daily_challenge_info_ == nullptr) {
        selected_daily_challenge_info_ = GetDailyChallengeDayInfoByDayTime(DateTime::Now().Date());
    }
    return selected_daily_challenge_info_;
}

DailyChallengeMonthInfo* DailyChallengeInfoManagerImpl::GetDailyChallengeMonthInfoByIndex(int index) const {
    return index >= 0 && index < GetCountOfDailyChallengeMonthInfo() ? info_list_[static_cast<size_t>(index)].get()
                                                                     : nullptr;
}

DailyChallengeMonthInfoImpl* DailyChallengeInfoManagerImpl::GetDailyChallengeMonthInfoByMonthTime(const DateTime& date) {
    // Dates within one month share a key: 17 March 2024 is looked up as 1 March 2024.
    const DateTime first = date.FirstOfMonth();
    if (auto it = info_dict_.find(first); it != info_dict_.end()) return it->second;
    auto month = std::make_unique<DailyChallengeMonthInfoImpl>(first);
    auto* raw = month.get();
    info_dict_.emplace(first, raw);
    info_list_.push_back(std::move(month));
    return raw;
}

DailyChallengeDayInfoImpl* DailyChallengeInfoManagerImpl::GetDailyChallengeDayInfoByDayTime(const DateTime& day) {
    return GetDailyChallengeMonthInfoByMonthTime(day)->GetDailyChallengeDayInfoByDayTime(day);
}

// The order is that of creation, months first and days within them, so a caller that needs dates
// in sequence has to sort. The pointers stay owned by the months.
std::vector<DailyChallengeDayInfo*> DailyChallengeInfoManagerImpl::GetDailyChallengeDayInfoListByCleared() const {
    std::vector<DailyChallengeDayInfo*> list;
    for (const auto& month : info_list_) {
        for (int i = 0; i < month->GetCountOfDailyChallengeDayInfo(); ++i) {
            auto* day = month->GetDailyChallengeDayInfoByIndex(i);
            if (day->isClear()) list.push_back(day);
        }
    }
    return list;
}

DateTime DailyChallengeInfoManagerImpl::GetDateTimeOfNotClearAtLast(const DateTime& date) {
    const auto* day = GetDailyChallengeMonthInfoByMonthTime(date)->GetDailyChallengeDayInfoByNotClearAtLast();
    return day ? day->dayTime() : date;
}

// Each walk ends at its first invalid day. If today is the 10th and the 9th and 10th are won,
// starting from the 8th stops at the 11th and then tries the 7th. Starting from the 12th finds
// nothing, since both the 13th and the 11th are still ahead.
DateTime DailyChallengeInfoManagerImpl::GetNextNonClearDayTime(const DateTime& day) {
    const DateTime start = day.Date();
    for (DateTime d = start.AddDays(1); d != DateTime::MinValue() && !IsInvalidDay(d); d = d.AddDays(1)) {
        if (!IsClearedDay(d)) return d;
    }
    for (DateTime d = start.AddDays(-1); d != DateTime::MinValue() && !IsInvalidDay(d); d = d.AddDays(-1)) {
        if (!IsClearedDay(d)) return d;
    }
    return DateTime::MinValue();
}

// Creates the month record when it is absent, though not the day; a month made this way has no won
// day and stays out of the save.
bool DailyChallengeInfoManagerImpl::IsClearedDay(const DateTime& day) {
    return GetDailyChallengeMonthInfoByMonthTime(day)->IsClearedDay(day);
}

int DailyChallengeInfoManagerImpl::GetCountOfTotalClearDay() const {
    int total = 0;
    for (const auto& month : info_list_) total += month->GetCountOfClearDay();
    return total;
}

bool DailyChallengeInfoManagerImpl::IsInvalidDay(const DateTime& day) const { return User::IsInvalid(day); }

void DailyChallengeInfoManagerImpl::SelectDailyChallengeDayinfo(const DateTime& day) {
    selected_daily_challenge_info_ = GetDailyChallengeDayInfoByDayTime(day);
}

bool DailyChallengeInfoManagerImpl::SelectDailyChallengeNextDayInfo(const DateTime& day) {
    const DateTime next = GetNextNonClearDayTime(day);
    // On failure the earlier selection is kept.
    if (next == DateTime::MinValue()) return false;
    SelectDailyChallengeDayinfo(next);
    return true;
}

bool DailyChallengeInfoManagerImpl::IsShowableInducePopup() {
    const DateTime today = DateTime::Now().Date();
    // Asking creates today's record if needed; once today is won there is nothing to invite to.
    if (GetDailyChallengeDayInfoByDayTime(today)->isClear()) return false;
    const auto* statistics = UserInfo<GameStatisticsInfoManager>::instance();
    if (statistics == nullptr || statistics->GetCountOfTotalIndelibleClear() < kInduceClearCount) return false;
    // Both sides are dates at midnight, so after RecordLastInduceTime this is false until the next
    // day. This method does not record anything itself; the caller has to do so.
    return last_induce_time_ < today;
}

void DailyChallengeInfoManagerImpl::RecordLastInduceTime() { last_induce_time_ = DateTime::Now().Date(); }

}  // namespace Client::Info::User
