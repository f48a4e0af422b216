#pragma once

#include <string>

#include "core/info/date_time.h"
#include "records/daily_challenge_info_manager.h"

namespace Client::UI::DailyDates {

// The daily-challenge calendar's record, none before the records are made.
Info::User::DailyChallengeInfoManager* Records();
// The 1st of the month `months` after (or before) the month of `date`.
Info::DateTime AddMonths(const Info::DateTime& date, int months);
// The translation of "KEY_MONTH_{month}".
std::string MonthText(int month);
// Now's date at 00:00.
Info::DateTime Today();
// The records' IsInvalidDay; every day is invalid without the records.
bool IsInvalid(const Info::DateTime& day);

}  // namespace Client::UI::DailyDates
