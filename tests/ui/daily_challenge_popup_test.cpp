/*
 * Checks the daily challenge calendar popup: the state of each day, the day panel, trophy
 * progress, month paging, turns and reopening. The popup opens on the day selected in the records,
 * or on today when there is none; taps then move its own selection, which the cell ring and the
 * panel follow. Playing, opening the collection and paging past either end reach the test as
 * callbacks. Expected values rest on the fixture's records and on 15 March 2024 as today.
 */
#include "ui/daily_challenge_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/daily_fixture.h"
#include "ui/month_grid.h"

namespace Client::UI {
namespace {

class DailyChallengePopupTest : public Testing::DailyFixture {
protected:
    explicit DailyChallengePopupTest(int width = 1080, int height = 1920) : DailyFixture(width, height) {}

    DailyChallengePopupUI* OpenDaily() {
        auto* daily = Open<DailyChallengePopupUI>(PopupUIType::DailyChallenge);
        EXPECT_NE(daily, nullptr);
        h_.Step();
        return daily;
    }
    DailyChallenge_OrientationUI* Layout(DailyChallengePopupUI* daily) const { return daily->activedUI(); }
    DailyChallenge_CalendarUI* Calendar(DailyChallengePopupUI* daily) const { return Layout(daily)->calendarUI(); }
    DailyChallenge_SelectDayInfoUI* Panel(DailyChallengePopupUI* daily) const { return Layout(daily)->selectDayInfoUI(); }
    DailyChallenge_CalendarDayUI* CellOf(DailyChallengePopupUI* daily, const DateTime& day) const {
        // The cell is worked out from the day's own month, not from the month on display, so it is
        // the right one only while the popup shows that month. 10 March 2024 gives cell 14, as the
        // 1st is in cell 5.
        const auto cell = MonthGrid(day).CellOfDate(day);
        return cell ? Calendar(daily)->Cell(static_cast<size_t>(*cell)) : nullptr;
    }
    std::string MonthTitle(DailyChallengePopupUI* daily) const { return Layout(daily)->selectMonthUI()->monthParam()->Render(); }
    engine::Object* Node(DailyChallengePopupUI* daily, const std::string& path) const {
        return Layout(daily)->gameObject().FindChild(path);
    }
    static bool On(const engine::Object* o) { return o && o->activeSelf(); }
};

TEST_F(DailyChallengePopupTest, EachDayShowsItsStateAndOnlyPlayableDaysTakeATap) {
    // Set before opening, because the popup takes its first day from the records at that point.
    days_.SelectDailyChallengeDayinfo({2024, 3, 10, 0, 0, 0});
    DailyChallengePopupUI* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(MonthTitle(daily), "March 2024");
    EXPECT_EQ(daily->selectedDayTime(), (DateTime{2024, 3, 10, 0, 0, 0}));
    EXPECT_TRUE(CellOf(daily, {2024, 3, 10, 0, 0, 0})->isSelect());

    enum class Mark { None, Today, Later };
    struct Case {
        int day;
        Mark mark;
        bool today;
        float opacity;
        bool taps;
    };
    // Each tap builds on the one before. The 15th is the last day accepted, so the refused taps on
    // the 16th and the 31st must leave it selected, in the popup and in the panel.
    const Case cases[] = {{1, Mark::Today, false, 1.f, true},    {3, Mark::Today, false, 1.f, true},
                          {5, Mark::Later, false, 1.f, true},    {14, Mark::None, false, 1.f, true},
                          {15, Mark::None, true, 1.f, true},     {16, Mark::None, false, 0.35f, false},
                          {31, Mark::None, false, 0.35f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const DateTime day{2024, 3, c.day, 0, 0, 0};
        DailyChallenge_CalendarDayUI* cell = CellOf(daily, day);
        ASSERT_NE(cell, nullptr);
        const CalendarDayCellUI* look = cell->cell();
        EXPECT_EQ(look->dayText()->text(), std::to_string(c.day));
        EXPECT_EQ(On(look->todayComplete()), c.mark == Mark::Today);
        EXPECT_EQ(On(look->todayCompleteBg()), c.mark == Mark::Today);
        EXPECT_EQ(On(look->otherdayComplete()), c.mark == Mark::Later);
        EXPECT_EQ(On(look->todayImage()), c.today);
        EXPECT_FLOAT_EQ(look->canvasGroup()->alpha, c.opacity);
        const DateTime before = daily->selectedDayTime();
        TapNode(cell->gameObject());
        EXPECT_EQ(daily->selectedDayTime(), c.taps ? day : before);
        EXPECT_EQ(cell->isSelect(), c.taps);
        EXPECT_EQ(Panel(daily)->dayTime(), c.taps ? day : before);
    }
    // March 2024 begins on a Friday: five empty cells before it, six after the 31st.
    for (size_t i : {0u, 4u, 36u, 41u}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Calendar(daily)->Cell(i)->cell()->isEmpty());
        EXPECT_EQ(Calendar(daily)->Cell(i)->cell()->dayText()->text(), "");
        // Empty cells are still objects that can be tapped; such a tap must not move the selection
        // off the 15th.
        const DateTime before = daily->selectedDayTime();
        TapNode(Calendar(daily)->Cell(i)->gameObject());
        EXPECT_EQ(daily->selectedDayTime(), before);
    }
}

TEST_F(DailyChallengePopupTest, TheDayPanelAndTheTrophyProgressFollowTheSelection) {
    days_.SelectDailyChallengeDayinfo({2024, 3, 10, 0, 0, 0});
    DailyChallengePopupUI* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    DailyChallenge_TrophyInfoUI* trophy = Layout(daily)->trophyInfoUI();
    // The total is 10 + 20 + 31 from the first three months of 2023 and 3 from March 2024.
    EXPECT_EQ(trophy->paramsManager()->Render(), "64") << "won days over every month";
    DailyChallenge_TrophyProgressUI* progress = trophy->progressUI();
    EXPECT_EQ(progress->paramsManager()->Render(), "3/31") << "March alone";
    EXPECT_FLOAT_EQ(progress->progress()->value(), 3.f / 31.f);
    EXPECT_EQ(progress->maxDayText()->text(), "31");

    struct Case {
        int day;
        const char* today_collect;  // "today", "other" or "none"
        bool today_text;
        const char* text;
        bool play;
    };
    // Play goes with days not yet won and replay with won ones, whether the win came on the day or
    // later. The row for the 15th stays last, because its selection is used below.
    const Case cases[] = {{10, "none", false, "March 10", true},
                          {1, "today", false, "March 1", false},
                          {5, "other", false, "March 5", false},
                          {15, "none", true, "Today, March 15", true}};
    DailyChallenge_SelectDayInfoUI* panel = Panel(daily);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        TapNode(CellOf(daily, {2024, 3, c.day, 0, 0, 0})->gameObject());
        const DailyChallenge_SelectDayCollectIconUI* icon = panel->collectIconUI();
        EXPECT_EQ(On(icon->todayCollect()), std::string(c.today_collect) == "today");
        EXPECT_EQ(On(icon->otherdayCollect()), std::string(c.today_collect) == "other");
        EXPECT_EQ(On(icon->nonCollect()), std::string(c.today_collect) == "none");
        const DailyChallenge_SelectDayDayInfoUI* date = panel->dayInfoUI();
        EXPECT_EQ(On(date->todayObject()), c.today_text);
        EXPECT_EQ(On(date->otherdayObject()), !c.today_text);
        // Today and other days have separate text objects, so the text is read from the one that
        // is on.
        const engine::Object* shown = c.today_text ? date->todayObject() : date->otherdayObject();
        EXPECT_EQ(shown->GetComponent<engine::LocalizedText>()->Render(), c.text);
        EXPECT_EQ(On(panel->playButton()), c.play);
        EXPECT_EQ(On(panel->replayButton()), !c.play);
        EXPECT_FALSE(On(panel->playingButton()));
    }

    // Play and play again raise onPlay with the selected day; the bar raises onCollection.
    std::vector<DateTime> played;
    int collections = 0;
    daily->onPlay = [&](const DateTime& day) { played.push_back(day); };
    daily->onCollection = [&] { ++collections; };
    // The table left the 15th selected; it is not won, so play is the button on show. The 3rd is
    // won, so after its tap the replay button takes over.
    TapNode(panel->playButton());
    TapNode(CellOf(daily, {2024, 3, 3, 0, 0, 0})->gameObject());
    TapNode(panel->replayButton());
    TapNode(&progress->gameObject());
    EXPECT_EQ(played, (std::vector<DateTime>{{2024, 3, 15, 0, 0, 0}, {2024, 3, 3, 0, 0, 0}}));
    EXPECT_EQ(collections, 1);
}

TEST_F(DailyChallengePopupTest, MonthsPageFromJanuary2018ToThisMonthAndAMonthChangeSelectsItsLatestDayNotWon) {
    DailyChallengePopupUI* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    int refused_prev = 0;
    int refused_next = 0;
    daily->onNotMovePrevMonth = [&] { ++refused_prev; };
    daily->onNotMoveNextMonth = [&] { ++refused_next; };
    engine::Object* prev = Node(daily, "Panel/Month/Prev");
    engine::Object* next = Node(daily, "Panel/Month/Next");

    // The popup opens on the current month, the last one on offer, so this press is refused and
    // reported instead of moving.
    TapNode(next);
    EXPECT_EQ(refused_next, 1);
    EXPECT_EQ(MonthTitle(daily), "March 2024");
    EXPECT_TRUE(next->GetComponent<engine::Button>()->interactable()) << "a refusal leaves the button as it is";

    TapNode(prev);
    EXPECT_EQ(MonthTitle(daily), "February 2024");
    // February 2024 has no win, so the latest day not won is its last, the 29th in a leap year.
    EXPECT_EQ(daily->selectedDayTime(), (DateTime{2024, 2, 29, 0, 0, 0})) << "the latest day not won";
    EXPECT_TRUE(CellOf(daily, {2024, 2, 29, 0, 0, 0})->isSelect());
    EXPECT_EQ(Layout(daily)->trophyInfoUI()->progressUI()->paramsManager()->Render(), "0/29");
    // Counts over the whole grid: March's selection was in cell 19 and 29 February is in cell 32,
    // so a ring left behind would make two.
    int selected = 0;
    for (size_t i = 0; i < Calendar(daily)->cellCount(); ++i) selected += Calendar(daily)->Cell(i)->isSelect() ? 1 : 0;
    EXPECT_EQ(selected, 1) << "the ring left March's cell";

    // March 2023: every day won, so its 1st.
    for (int i = 0; i < 11; ++i) TapNode(prev);
    EXPECT_EQ(MonthTitle(daily), "March 2023");
    // With no day left to win, the selection falls back to the first of the month.
    EXPECT_EQ(daily->selectedDayTime(), (DateTime{2023, 3, 1, 0, 0, 0}));
    EXPECT_EQ(Layout(daily)->trophyInfoUI()->progressUI()->paramsManager()->Render(), "31/31");

    // From March 2023 to January 2018 is five years and two months, 62 presses. The last one lands
    // on the first month without being refused, so refused_prev is still 0 and the next press is
    // the first refusal.
    for (int i = 0; i < 62; ++i) daily->OnPrevClick();
    EXPECT_EQ(MonthTitle(daily), "January 2018");
    EXPECT_EQ(refused_prev, 0);
    TapNode(prev);
    EXPECT_EQ(refused_prev, 1);
    EXPECT_EQ(MonthTitle(daily), "January 2018");
    // January 2018 begins on a Monday.
    EXPECT_EQ(CellOf(daily, {2018, 1, 1, 0, 0, 0}), Calendar(daily)->Cell(1));
    // Still the single refusal from the start: paging back raised none for the next month.
    EXPECT_EQ(refused_next, 1);
}

TEST_F(DailyChallengePopupTest, ATurnKeepsTheMonthAndTheDayAndAReopeningShowsTheRecordsSelection) {
    DailyChallengePopupUI* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->selectedDayTime(), (DateTime{2024, 3, 15, 0, 0, 0})) << "today, with nothing selected";
    TapNode(Node(daily, "Panel/Month/Prev"));
    TapNode(CellOf(daily, {2024, 2, 12, 0, 0, 0})->gameObject());
    Turn(1920, 1080);
    ASSERT_EQ(Layout(daily)->orientation(), engine::ScreenOrientation::LandscapeLeft);
    // The layout is now the landscape one, and it must take over the month paged to and the day
    // tapped, not go back to today.
    EXPECT_EQ(MonthTitle(daily), "February 2024");
    EXPECT_TRUE(CellOf(daily, {2024, 2, 12, 0, 0, 0})->isSelect());
    EXPECT_EQ(Panel(daily)->dayTime(), (DateTime{2024, 2, 12, 0, 0, 0}));
    Artifact("daily_challenge", "february");

    // The records' selection is what a new opening shows; choosing a day selects nothing there.
    root_->popupUIManager()->ClosePopupUI(PopupUIType::DailyChallenge);
    h_.Step();
    days_.SelectDailyChallengeDayinfo({2024, 3, 10, 0, 0, 0});
    // The pointer is taken again, as the earlier popup was closed. It had February on show, so
    // March here comes from the records.
    daily = OpenDaily();
    EXPECT_EQ(MonthTitle(daily), "March 2024");
    EXPECT_EQ(daily->selectedDayTime(), (DateTime{2024, 3, 10, 0, 0, 0}));
}

// The calendar as a player sees it: today ringed, won days marked, the future dimmed.
class DailyChallengeShotTest : public DailyChallengePopupTest, public ::testing::WithParamInterface<bool> {
protected:
    // True stands for landscape, 1920 by 1080.
    DailyChallengeShotTest() : DailyChallengePopupTest(GetParam() ? 1920 : 1080, GetParam() ? 1080 : 1920) {}
};

TEST_P(DailyChallengeShotTest, TheCalendarIsDrawn) {
    days_.SelectDailyChallengeDayinfo({2024, 3, 10, 0, 0, 0});
    DailyChallengePopupUI* daily = OpenDaily();
    ASSERT_NE(daily, nullptr);
    Artifact("daily_challenge");
    // A won day's mark, a plain day's white cell, and the dimmed future over the panel colour.
    const auto centre = [&](int d) { return Centre(CellOf(daily, {2024, 3, d, 0, 0, 0})->gameObject()); };
    const auto won = PixelAt(centre(1));
    EXPECT_GT(won.r, won.b + 60) << "the pale gold mark behind the 1st";
    // The sample is 0.3 * 84 = 25.2 to the right of the cell's centre. The 14th is past, not won
    // and not selected, so no mark or ring changes its white.
    const auto plain = PixelAt(centre(14) + engine::Vector2{0.3f * 84.f, 0.f});
    EXPECT_GT(plain.r, 240);
    EXPECT_GT(plain.b, 240);
    // Same offset as on the plain day, so the two pixels differ by the dimming alone.
    const auto future = PixelAt(centre(20) + engine::Vector2{0.3f * 84.f, 0.f});
    EXPECT_LT(future.b, plain.b) << "a dimmed cell lets the panel through";

    // In Korean, opened again: the month and the day in Korean.
    root_->popupUIManager()->ClosePopupUI(PopupUIType::DailyChallenge);
    h_.Step();
    ASSERT_TRUE(localization_.SetCurrentLanguage("Korean"));
    // Opened again after the language change, so the title is rendered in the new language from
    // the start.
    daily = OpenDaily();
    EXPECT_EQ(MonthTitle(daily), "2024년 3월");
    Artifact("daily_challenge", "ko");
}

// Bool() gives false and then true, so each test runs in portrait first, and the generator puts
// the orientation into its name.
INSTANTIATE_TEST_SUITE_P(Orientations, DailyChallengeShotTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace Client::UI
