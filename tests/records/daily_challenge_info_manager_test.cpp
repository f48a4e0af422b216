/*
 * Checks the daily challenge calendar: which days can be played, the trophies of a month, the
 * choice of the next day, the daily invitation and the saved form. The manager creates month and
 * day records on demand, and wins are stamped from a clock the tests set. Most results depend on
 * that clock, so each test sets it before asking for anything. Lifetime wins for the invitation
 * come from the game statistics.
 */
#include "records/daily_challenge_info_manager.h"

#include <gtest/gtest.h>

#include "records/game_statistics_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

using Trophy = DailyChallengeTrophyType;

class DailyChallengeTest : public Testing::PlayerRecordsFixture {
protected:
    // Start has to come first, since it prepares the registry that then receives its default
    // state.
    DailyChallengeTest() {
        Start();
        registry().DefaultSetting();
    }
    // Fetched from the current registry on each call, so it also finds the right manager after a
    // test has loaded a new one.
    DailyChallengeInfoManagerImpl& daily() {
        return *registry().GetUserInfoByUserInfoType<DailyChallengeInfoManagerImpl>(UserInfoType::DailyChallenge);
    }
    // Cuts this manager's member out of the full save. The ordered JSON type keeps members as they
    // were written; the plain one would sort the keys and hide their real order from the exact
    // comparisons.
    std::string SavedMember() {
        return R"("DailyChallenge":)" + nlohmann::ordered_json::parse(registry().SaveToJsonText())["DailyChallenge"].dump();
    }
};

// Both ends count as valid: January 1, 2018 and today. At 23:59:59 the next day is still invalid,
// and one second later it is open.
TEST_F(DailyChallengeTest, ValidDaysRunFrom2018UpToTodayAndFlipAtMidnight) {
    struct Case {
        DateTime now;
        DateTime day;
        bool invalid;
    };
    const Case cases[] = {
        {{2024, 3, 10, 0, 0, 0}, {2024, 3, 10}, false},  {{2024, 3, 10, 23, 59, 59}, {2024, 3, 11}, true},
        {{2024, 3, 11, 0, 0, 0}, {2024, 3, 11}, false},  {{2024, 3, 11, 0, 0, 0}, {2017, 12, 31}, true},
        {{2024, 3, 11, 0, 0, 0}, {2018, 1, 1}, false},
    };
    for (const auto& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(daily().IsInvalidDay(c.day), c.invalid) << c.now.ToText() << " " << c.day.ToText();
    }
}

// The four months have 28, 29, 30 and 31 days, so gold is tied to the real length of the month,
// leap year included. Bronze comes at 10 wins and silver at 20, whichever days were won.
TEST_F(DailyChallengeTest, EachTrophyIsAnnouncedByTheWinThatReachesIt) {
    SetNow({2025, 1, 1, 12, 0, 0});
    for (const auto& [year, month] : {std::pair{2019, 2}, {2020, 2}, {2024, 4}, {2024, 7}}) {
        // Any time within a month finds its record; the day and hour given here do not matter.
        auto* record = daily().GetDailyChallengeMonthInfoByMonthTime({year, month, 15, 8, 0, 0});
        const int days = record->countOfDay();
        // Out of order: the last day first, then the rest.
        std::vector<int> order{days};
        for (int d = 1; d < days; ++d) order.push_back(d);
        for (size_t i = 0; i < order.size(); ++i) {
            const int wins = static_cast<int>(i) + 1;
            const auto expected = wins == days ? Trophy::Gold : wins == 20 ? Trophy::Silver : wins == 10 ? Trophy::Bronze : Trophy::None;
            // The result pairs whether the day was newly won with the trophy that this very win
            // reached, so wins between two thresholds report None.
            EXPECT_EQ(record->ClearDay({year, month, order[i]}), std::pair(true, expected)) << year << "-" << month << " win " << wins;
        }
        const auto first = record->GetDailyChallengeDayInfoByDayTime({year, month, days})->clearTime();
        // An hour passes before the repeated win, so an overwritten clear time would show up as a
        // difference.
        SetNow({2025, 1, 1, 13, 0, 0});
        EXPECT_EQ(record->ClearDay({year, month, days}), std::pair(false, Trophy::None));
        EXPECT_EQ(record->GetDailyChallengeDayInfoByDayTime({year, month, days})->clearTime(), first);
        // The day counts as won, but isDayClear asks for a win on the calendar day itself, and the
        // clock stands in 2025.
        EXPECT_FALSE(record->GetDailyChallengeDayInfoByDayTime({year, month, 1})->isDayClear()) << "won on a later day";
        SetNow({2025, 1, 1, 12, 0, 0});
    }
}

// Reports the next trophy and the wins still missing: 19 wins need 1 more for silver, 25 of 31
// need 6 for gold. With everything won it stays at gold with 0.
TEST_F(DailyChallengeTest, NextTrophy) {
    SetNow({2025, 1, 1, 12, 0, 0});
    auto* record = daily().GetDailyChallengeMonthInfoByMonthTime({2024, 1, 1});
    const std::pair<int, DailyChallengeMonthInfo::TrophyProgress> cases[] = {
        {0, {Trophy::Bronze, 10}}, {19, {Trophy::Silver, 1}}, {25, {Trophy::Gold, 6}}, {31, {Trophy::Gold, 0}}};
    int won = 0;
    for (const auto& [count, expected] : cases) {
        // The running count carries over from case to case, so the cases must be listed in
        // ascending order.
        for (; won < count; ++won) record->ClearDay({2024, 1, won + 1});
        EXPECT_EQ(record->GetNextTrophyInfoOfChallenge(), expected) << count;
    }
    EXPECT_EQ(record->GetAchieveTrophyOfChallenge(), Trophy::Gold);
}

TEST_F(DailyChallengeTest, NextDayScansForwardUpToTodayThenBackward) {
    SetNow({2025, 1, 2, 10, 0, 0});
    auto& d = daily();
    d.GetDailyChallengeDayInfoByDayTime({2024, 12, 31})->Clear();
    // The starting day is passed over although it is not won; the 31st is won, so the search goes
    // on to January 1.
    EXPECT_TRUE(d.SelectDailyChallengeNextDayInfo({2024, 12, 30}));
    EXPECT_EQ(d.selectedDayTime(), (DateTime{2025, 1, 1})) << "forward across the year end";
    d.GetDailyChallengeDayInfoByDayTime({2025, 1, 1})->Clear();
    d.GetDailyChallengeDayInfoByDayTime({2025, 1, 2})->Clear();
    d.GetDailyChallengeDayInfoByDayTime({2024, 12, 30})->Clear();
    // Together with the two days won above, this leaves no open day in December, nor any after it
    // up to today, so the backward search has to enter November.
    d.GetDailyChallengeDayInfoByDayTime({2024, 12, 1})->Clear();
    for (int day = 2; day <= 29; ++day) d.GetDailyChallengeDayInfoByDayTime({2024, 12, day})->Clear();
    EXPECT_TRUE(d.SelectDailyChallengeNextDayInfo({2024, 12, 31}));
    EXPECT_EQ(d.selectedDayTime(), (DateTime{2024, 11, 30})) << "backward across a month";
}

// Today is set early in 2018 so that the complete range of valid days can be won: 31 in January
// and 3 in February, 34 in total.
TEST_F(DailyChallengeTest, EveryDayWonKeepsTheSelectionAndLeavesTheSaveUnchanged) {
    SetNow({2018, 2, 3, 10, 0, 0});
    auto& d = daily();
    for (DateTime day{2018, 1, 1}; day <= DateTime{2018, 2, 3}; day = day.AddDays(1)) d.GetDailyChallengeDayInfoByDayTime(day)->Clear();
    d.SelectDailyChallengeDayinfo({2018, 1, 20});
    const auto before = registry().SaveToJsonText();
    // A failed search returns false and must have no side effects: the selection stays, and
    // records touched while searching must not show up in the save.
    EXPECT_FALSE(d.SelectDailyChallengeNextDayInfo({2018, 1, 20}));
    EXPECT_EQ(d.selectedDayTime(), (DateTime{2018, 1, 20}));
    EXPECT_EQ(registry().SaveToJsonText(), before);
    EXPECT_EQ(d.GetCountOfTotalClearDay(), 34);
}

// Searches the month of the given date backward from its last valid day. With the 14th and 13th
// won the answer is the 12th; a month fully won, or one still in the future, gives its first day.
TEST_F(DailyChallengeTest, HighlightIsTheLatestUnwonValidDayOrTheFirst) {
    SetNow({2024, 3, 14, 10, 0, 0});
    auto& d = daily();
    d.GetDailyChallengeDayInfoByDayTime({2024, 3, 14})->Clear();
    d.GetDailyChallengeDayInfoByDayTime({2024, 3, 13})->Clear();
    EXPECT_EQ(d.GetDateTimeOfNotClearAtLast({2024, 3, 1}), (DateTime{2024, 3, 12}));
    for (int day = 1; day <= 29; ++day) d.GetDailyChallengeDayInfoByDayTime({2024, 2, day})->Clear();
    EXPECT_EQ(d.GetDateTimeOfNotClearAtLast({2024, 2, 10}), (DateTime{2024, 2, 1}));
    EXPECT_EQ(d.GetDateTimeOfNotClearAtLast({2030, 5, 1}), (DateTime{2030, 5, 1})) << "wholly after today";
}

// The invitation needs at least five lifetime wins, none shown yet on this calendar day, and
// today's challenge still open.
TEST_F(DailyChallengeTest, InvitationOncePerDayAfterFiveLifetimeWins) {
    auto* suit1 = UserInfo<GameStatisticsInfoManager>::instance()->GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1);
    auto& d = daily();
    SetNow({2024, 3, 14, 23, 59, 59});
    for (int i = 0; i < 4; ++i) suit1->ClearCountUp();
    EXPECT_FALSE(d.IsShowableInducePopup()) << "4 wins";
    suit1->ClearCountUp();
    EXPECT_TRUE(d.IsShowableInducePopup());
    d.RecordLastInduceTime();
    EXPECT_FALSE(d.IsShowableInducePopup()) << "invited today";
    // Only one second has passed, so the limit follows the calendar date and not a span of 24
    // hours.
    SetNow({2024, 3, 15, 0, 0, 0});
    EXPECT_TRUE(d.IsShowableInducePopup()) << "a new day at midnight";
    d.GetDailyChallengeDayInfoByDayTime({2024, 3, 15})->Clear();
    EXPECT_FALSE(d.IsShowableInducePopup()) << "today won";
}

// First compares the exact saved text, then loads a document full of bad keys. Days without a win
// are not written, and in March the 14th, won first, stands before the 2nd.
TEST_F(DailyChallengeTest, SavedFormAndLoadOfEveryCalendarMonth) {
    SetNow({2024, 3, 14, 10, 0, 0});
    auto& d = daily();
    EXPECT_EQ(SavedMember(), R"("DailyChallenge":{"last_induce_time":"0001-01-01T00:00:00"})");
    d.GetDailyChallengeMonthInfoByMonthTime({2024, 2, 1});  // created first, won later: saved after March
    d.GetDailyChallengeDayInfoByDayTime({2024, 3, 14})->Clear();
    SetNow({2024, 3, 14, 11, 0, 0});
    d.GetDailyChallengeDayInfoByDayTime({2024, 3, 2})->Clear();
    d.GetDailyChallengeDayInfoByDayTime({2024, 2, 29})->Clear();
    EXPECT_EQ(SavedMember(), R"("DailyChallenge":{"last_induce_time":"0001-01-01T00:00:00",)"
                             R"("month_2024_2":{"daily_29":{"clear_time":"2024-03-14T11:00:00"}},)"
                             R"("month_2024_3":{"daily_14":{"clear_time":"2024-03-14T10:00:00"},)"
                             R"("daily_2":{"clear_time":"2024-03-14T11:00:00"}}})");

    // A clock moved back still loads later months; bad keys and a mismatched month_time are ignored.
    SetNow({2023, 1, 5, 10, 0, 0});
    // Numbers in keys must be in range and have no leading zero, so daily_32, daily_03,
    // month_2024_13 and month_2024_02 are skipped.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"DailyChallenge":{"last_induce_time":"not a date","month_2024_3":{"month_time":"2024-04-01T00:00:00",)"
        R"("daily_2":{"day_time":"2024-03-02T00:00:00","clear_time":"2024-03-14T11:00:00"},"daily_32":{},"daily_03":{}},)"
        R"("month_2017_12":{"daily_1":{"clear_time":"2017-12-01T10:00:00"}},"month_2024_13":{},"month_2024_02":{},)"
        R"("month_2024_2":{"daily_29":{"clear_time":"bad"},"daily_28":{"clear_time":"2024-03-14T11:00:00"}}}})"));
    // Taken anew because d still refers to the manager of the registry used before the load.
    auto& loaded = daily();
    EXPECT_TRUE(loaded.IsClearedDay({2024, 3, 2}));
    EXPECT_TRUE(loaded.IsClearedDay({2024, 2, 28}));
    EXPECT_FALSE(loaded.IsClearedDay({2024, 2, 29}));
    // Only March 2 and February 28 carry a readable clear time under a valid key.
    EXPECT_EQ(loaded.GetCountOfTotalClearDay(), 2);
    // March comes first in the document, so index 0 being February shows that loaded months are
    // sorted.
    EXPECT_EQ(loaded.GetDailyChallengeMonthInfoByIndex(0)->monthTime(), (DateTime{2024, 2, 1})) << "calendar order";
    EXPECT_EQ(loaded.lastInduceTime(), DateTime::MinValue());
    // Each rejected piece must be logged under its dotted path, so a bad save can be traced to the
    // exact member.
    for (const char* key : {"last_induce_time", "month_2024_3.month_time", "month_2024_3.daily_32", "month_2024_3.daily_03",
                            "month_2017_12", "month_2024_13", "month_2024_02", "month_2024_2.daily_29.clear_time"}) {
        EXPECT_TRUE(log_.sink().Contains(key)) << key;
    }
}

}  // namespace
}  // namespace Client::Info::User
