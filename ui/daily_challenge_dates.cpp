/*
 * Date and text helpers shared by the daily-challenge views, with the records looked up afresh on
 * each call.
 */
#include "ui/daily_challenge_dates.h"

#include "engine/localization.h"

namespace Client::UI::DailyDates {

Info::User::DailyChallengeInfoManager* Records() {
    return Info::UserInfo<Info::User::DailyChallengeInfoManager>::instance();
}

Info::DateTime AddMonths(const Info::DateTime& date, int months) {
    // Counting months from zero carries the year: January 2024 minus 1 is 2024 * 12 + 0 - 1 =
    // 24287, giving year 2023 and month 11 + 1 = 12.
    const int index = date.year * 12 + (date.month - 1) + months;
    return Info::DateTime{index / 12, index % 12 + 1, 1, 0, 0, 0};
}

std::string MonthText(int month) {
    const std::string key = "KEY_MONTH_" + std::to_string(month);
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Text(key) : key;
}

Info::DateTime Today() { return Info::DateTime::Now().Date(); }

bool IsInvalid(const Info::DateTime& day) {
    const auto* records = Records();
    return !records || records->IsInvalidDay(day);
}

}  // namespace Client::UI::DailyDates
