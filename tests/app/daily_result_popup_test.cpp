// The daily result popup in the real program, headless, on a fixed clock: the month with the won day
// highlighted, the counter, the crown's flight and burst, its one close, a second opening, the
// watchdog, a missing day and both orientations.
#include "tests/app/game_flow_fixture.h"

#include <ctime>

#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/localization.h"
#include "engine/localized_text.h"
#include "records/daily_challenge_info_manager.h"
#include "ui/daily_result_popup_ui.h"
#include "ui/month_grid.h"

namespace app::testing {
namespace {

using Client::Info::DateTime;
using Client::UI::CalendarDayCellUI;
using Client::UI::DailyResultPopupUI;
using Client::UI::PopupUIType;

// tm_year counts from 1900 and tm_mon from 0, so LocalAt(2024, 4, 10, 21) fills in 124 and 3.
// Minutes and seconds stay zero, and tm_wday is not worked out, so it reads 0 whatever the date.
std::tm LocalAt(int y, int mo, int d, int h) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    return t;
}

// 2024-04-10, 21:00 local (12:00 UTC): April has 30 days and starts on a Monday.
class DailyResultFlow : public GameFlow {
protected:
    static constexpr int kToday = 10;
    // The fixed source goes in before SetUp boots the program, so start-up already reads this
    // time.
    DailyResultFlow() {
        clock_ = std::make_shared<FixedTimeSource>(1712750400000, LocalAt(2024, 4, kToday, 21));
        TimeUtil::SetSource(clock_);
    }
    // The program is ended while the fixed clock is still installed; only then is the source taken
    // away. The base destructor calls Stop again, which finds nothing left to end.
    ~DailyResultFlow() override {
        Stop();
        TimeUtil::SetSource(nullptr);
    }
    void SetUp() override {
        Boot();
        // Boot creates the platform at 540 x 960 and sets platform_, so the resize can only come
        // after it.
        platform_->SetScreenSize(1080, 1920);
        AgreeToPlay();
        ASSERT_TRUE(Settle());
    }

    // Looked up afresh on each call and used without a null check, so the program must be booted
    // first.
    static Client::Info::User::DailyChallengeMonthInfo* April() {
        auto* days = Client::Info::UserInfo<Client::Info::User::DailyChallengeInfoManager>::instance();
        return days->GetDailyChallengeMonthInfoByMonthTime(DateTime{2024, 4, 1});
    }
    // Days 1 .. n of April won today (n included); the result state opens the popup after the win is booked.
    static void WinApril(int n) {
        for (int d = 1; d <= n; ++d) April()->ClearDay(DateTime{2024, 4, d});
    }

    // Null when there is no popup manager or the registered popup has another type. Cell uses the
    // result unchecked.
    DailyResultPopupUI* Daily() const { return Popup<DailyResultPopupUI>(PopupUIType::DailyResult); }
    // Opens as the result state does; `close` false leaves the popup open after its close event.
    DailyResultPopupUI* OpenDaily(Client::Base::Params params, bool close = true) {
        DailyResultPopupUI* popup = Daily();
        EXPECT_NE(popup, nullptr);
        // Close frames are counted from here, so each opening is timed on its own.
        opened_ = frame();
        // Bound before the popup opens, replacing the handler of an earlier opening. Every raise
        // adds an entry to close_frames_, so a second close in one opening shows up as a larger
        // size.
        popup->onClose = [this, close] {
            close_frames_.push_back(static_cast<int>(frame() - opened_));
            if (close) Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::DailyResult);
        };
        Client::UI::PopupUIManager::instance()->OpenPopupUI(PopupUIType::DailyResult, std::move(params));
        return popup;
    }
    DailyResultPopupUI* OpenDay(int day, bool close = true) {
        return OpenDaily(Client::Base::Params("CLEAR_DAY_TIME", DateTime{2024, 4, day}), close);
    }
    // Cells count from 0, with Sunday as the first column. April 2024 starts on a Monday, so its
    // 1st is cell 1 and its 10th is cell 10.
    CalendarDayCellUI* Cell(int index) const { return Daily()->dailyUI()->calendarUI()->Cell(static_cast<size_t>(index)); }
    // April 2024's day `d`.
    CalendarDayCellUI* AprilCell(int d) const { return Cell(1 + d - 1); }

    std::shared_ptr<FixedTimeSource> clock_;
    uint64_t opened_ = 0;
    // One entry per close event, in frames since the opening it belongs to; it is not cleared
    // between openings.
    std::vector<int> close_frames_;
};

TEST_F(DailyResultFlow, TheTenthWonDayCountsUpTakesTheCrownAndClosesOnceAtAboutThreeSeconds) {
    WinApril(kToday);
    DailyResultPopupUI* popup = OpenDay(kToday);
    ASSERT_NE(popup, nullptr);
    auto* calendar = popup->dailyUI()->calendarUI();
    auto* counter = popup->dailyUI()->trophyUI();

    // Opening: the day highlighted but unmarked, the day before marked as won later, today's crown.
    CalendarDayCellUI* won = AprilCell(kToday);
    EXPECT_EQ(calendar->selectDayUI(), won);
    EXPECT_TRUE(won->isSelect());
    EXPECT_FALSE(won->todayComplete()->activeSelf());
    EXPECT_TRUE(AprilCell(9)->otherdayComplete()->activeSelf());
    EXPECT_FALSE(AprilCell(11)->otherdayComplete()->activeSelf());
    EXPECT_TRUE(popup->crownUI()->todayImage()->activeSelf());
    EXPECT_FALSE(popup->crownUI()->otherDayImage()->activeSelf());
    EXPECT_EQ(Cell(0)->dayText()->text(), "") << "Sunday 31 March is outside the month";
    EXPECT_EQ(AprilCell(1)->dayText()->text(), "1");
    EXPECT_EQ(AprilCell(30)->dayText()->text(), "30");
    EXPECT_EQ(Cell(31)->dayText()->text(), "");
    EXPECT_NEAR(AprilCell(11)->canvasGroup()->alpha, 0.35f, 1e-4f) << "a day later than now is dimmed";

    // Frame by frame: the whole count as shown, until the close.
    std::vector<int> shown;
    bool landed_checked = false;
    // f is the number of frames since opening and shown[f - 1] the count after frame f. Shot steps
    // a frame of its own, so f has to be moved on with it, and here the extra count is stored too
    // to keep the indexes true.
    for (int f = 1; f <= 420 && close_frames_.empty(); ++f) {
        Step();
        shown.push_back(static_cast<int>(counter->clearCount()));
        if (f == 60) {
            EXPECT_TRUE(Shot("daily_result_portrait_opening"));  // the crown over the month, the counter at 0
            ++f;
            shown.push_back(static_cast<int>(counter->clearCount()));
        }
        if (!landed_checked && !popup->crownUI()->activeSelf()) {
            landed_checked = true;
            // At 60 frames a second, 156 frames are 2.6 s.
            EXPECT_NEAR(f, 156, 2) << "the crown lands at 2.6 s";
            EXPECT_TRUE(won->todayComplete()->activeSelf()) << "its mark shows once the crown is on it";
            const engine::Vector3 cell = won->localPosition();
            const engine::Vector3 burst = calendar->crownFinishEffect()->transform().localPosition();
            EXPECT_FLOAT_EQ(burst.x, cell.x);
            EXPECT_FLOAT_EQ(burst.y, cell.y - 48.f);
            EXPECT_TRUE(calendar->crownFinishEffect()->isPlaying());
            EXPECT_TRUE(Shot("daily_result_portrait"));
            // Only f is moved on for this screenshot's frame. From here shown runs one entry
            // short, which does not matter to the indexes checked below, 88 and 121, as both lie
            // before the landing.
            ++f;
            // Drawn: the won day's gold disc beside its number, a later day's plain cell.
            const engine::Vector2 at = won->object().GetComponent<engine::RectTransform>()->screenRect().center();
            // Sampled 40 pixels left of the cell's centre to miss the number. The framebuffer
            // holds the frame that Shot has just drawn.
            const auto disc = program_->engine().framebuffer().At(static_cast<int>(at.x - 40.f), static_cast<int>(at.y));
            EXPECT_GT(disc.r, 200);
            EXPECT_LT(disc.b, 200) << "gold, not the cell's grey";
            const engine::Vector2 later = AprilCell(20)->object().GetComponent<engine::RectTransform>()->screenRect().center();
            const auto plain = program_->engine().framebuffer().At(static_cast<int>(later.x - 40.f), static_cast<int>(later.y));
            EXPECT_GT(plain.b, 200);
        }
    }
    ASSERT_EQ(close_frames_.size(), 1u);
    EXPECT_NEAR(close_frames_[0], 174, 3) << "about 2.9 s";
    EXPECT_TRUE(landed_checked);
    // Guards the fixed indexes below: shown[88] is frame 89, just under 1.5 s, and shown[121] is
    // frame 122, just over 2.0 s.
    ASSERT_GE(shown.size(), 125u);
    EXPECT_EQ(shown[88], 0) << "nothing before 1.5 s";
    EXPECT_EQ(shown[121], 10) << "done at 2.0 s";
    // Each number from 0 to 10 must be on screen for at least one frame, so the counter may not
    // skip; the sorted check then rules out a step back.
    for (int n = 0; n <= 10; ++n) EXPECT_NE(std::find(shown.begin(), shown.end(), n), shown.end()) << n << " is shown";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Runs to about frame 594, well past the 6 s watchdog at frame 360, so a watchdog left running
    // would add a second close.
    Step(420);
    EXPECT_EQ(close_frames_.size(), 1u);
    EXPECT_FALSE(IsOpen(PopupUIType::DailyResult));
}

TEST_F(DailyResultFlow, InKoreanTheTitleAndWeekdaysAreKorean) {
    WinApril(kToday);
    engine::Localization* texts = engine::Localization::Current();
    // Switched before the opening, so the popup fills its texts in Korean. The expected words come
    // from the same text table: the test checks which keys are used, not the translations.
    texts->SetCurrentLanguage("Korean");
    DailyResultPopupUI* popup = OpenDay(kToday);
    auto* title = popup->dailyUI()->gameObject().FindChild("Header/Title")->GetComponent<engine::LocalizedText>();
    EXPECT_EQ(title->Render(), "2024년 " + texts->Text("KEY_MONTH_4"));
    EXPECT_EQ(popup->dailyUI()->gameObject().FindChild("W0")->GetComponent<engine::Text>()->text(), texts->Text("KEY_UI_WEEKDAY_0"));
    ASSERT_TRUE(StepUntil([&] { return !popup->crownUI()->activeSelf(); }, 200));
    EXPECT_TRUE(Shot("daily_result_portrait_ko"));
    texts->SetCurrentLanguage("English");
}

TEST_F(DailyResultFlow, TheCounterAndBarReadTheMonthAtTheEnd) {
    WinApril(kToday);
    DailyResultPopupUI* popup = OpenDay(kToday, false);
    // 130 frames are about 2.2 s: after the count ends at 2.0 s and before the close at 2.9 s. Ten
    // won days of thirty fill a third of the bar.
    Step(130);
    auto* counter = popup->dailyUI()->trophyUI();
    EXPECT_NEAR(counter->progress()->value(), 1.f / 3.f, 1e-4f);
    EXPECT_EQ(counter->counter()->Render(), "10/30");
}

TEST_F(DailyResultFlow, APastDayTakesTheOtherCrownAndASecondOpeningStartsFullyVisible) {
    WinApril(kToday);
    DailyResultPopupUI* popup = OpenDay(3);
    EXPECT_FALSE(popup->crownUI()->todayImage()->activeSelf());
    EXPECT_TRUE(popup->crownUI()->otherDayImage()->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !IsOpen(PopupUIType::DailyResult); }, 400));

    // The same popup object is opened again, so any alpha, offset or scale left by the first
    // closing would show in the checks below.
    OpenDay(kToday);
    Step(20);
    auto* panel = popup->dailyUI();
    EXPECT_FLOAT_EQ(panel->canvasGroup()->alpha, 1.f);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(panel->localScale().x, 1.f);
    EXPECT_TRUE(popup->crownUI()->activeSelf());
    EXPECT_FLOAT_EQ(popup->crownUI()->localScale().x, 1.f);
    EXPECT_TRUE(popup->crownUI()->todayImage()->activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !IsOpen(PopupUIType::DailyResult); }, 400));
    EXPECT_EQ(close_frames_.size(), 2u);
}

TEST_F(DailyResultFlow, ClosedWhileTheCrownFliesTheOldChainCannotCloseTheNextOpening) {
    WinApril(kToday);
    DailyResultPopupUI* popup = OpenDay(kToday);
    // Frame 145 lies between the end of the count, about 120, and the landing at 156.
    Step(145);  // the crown in flight, the panel's fade still to come
    ASSERT_TRUE(popup->crownUI()->activeSelf());
    Client::UI::PopupUIManager::instance()->SendCloseEvent();
    Step();
    ASSERT_EQ(close_frames_.size(), 1u);
    ASSERT_FALSE(IsOpen(PopupUIType::DailyResult));

    OpenDay(kToday);
    ASSERT_TRUE(StepUntil([this] { return close_frames_.size() == 2; }, 400));
    // The second opening starts about 146 frames after the first, so a surviving first chain would
    // close it after some 28 frames instead of 174.
    EXPECT_NEAR(close_frames_[1], 174, 3) << "the new opening ends on its own time";
    EXPECT_TRUE(popup->crownUI()->todayImage()->activeSelf());
}

TEST_F(DailyResultFlow, ASequenceThatDoesNotEndIsClosedOnceByItsWatchdog) {
    WinApril(kToday);
    engine::ScopedLogCapture capture;
    DailyResultPopupUI* popup = Daily();
    const float usual = popup->finishOpenSeqTime();
    popup->SetFinishOpenSeqTime(7.f);  // the opening runs past the watchdog, then ends late
    OpenDay(kToday, false);
    // 540 frames are 9 s, past both the watchdog at 360 and the stretched opening at 420. The
    // popup stays open meanwhile, so a late second close would be counted.
    Step(540);
    ASSERT_EQ(close_frames_.size(), 1u);
    EXPECT_NEAR(close_frames_[0], 360, 2) << "6 s after opening";
    int warnings = 0;
    for (const auto& line : capture.sink().lines()) warnings += line.message.find("watchdog") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::DailyResult);
    Step();
    popup->SetFinishOpenSeqTime(usual);
}

TEST_F(DailyResultFlow, AMissingDayShowsTodayWithOneLogLine) {
    WinApril(kToday);
    engine::ScopedLogCapture capture;
    // Without CLEAR_DAY_TIME the popup falls back to the fixed clock's date.
    DailyResultPopupUI* popup = OpenDaily(Client::Base::Params::empty());
    EXPECT_EQ(popup->selectedDayTime(), (DateTime{2024, 4, kToday}));
    EXPECT_EQ(popup->dailyUI()->calendarUI()->selectDayUI(), AprilCell(kToday));
    int errors = 0;
    for (const auto& line : capture.sink().lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(DailyResultFlow, EachMonthStartsUnderItsWeekday) {
    // offset is the cell of the 1st, that is its weekday with Sunday as 0, and last is offset plus
    // the days of the month less one. October 2022 starts on a Saturday and has 31 days: 6 and 6 +
    // 31 - 1 = 36.
    struct Case {
        DateTime day;
        int offset;
        int last;
    };
    for (const Case& c : {Case{{2023, 10, 5}, 0, 30}, Case{{2022, 10, 5}, 6, 36}, Case{{2021, 2, 5}, 1, 28},
                          Case{{2024, 2, 5}, 4, 32}}) {
        SCOPED_TRACE(c.day.ToText());
        OpenDaily(Client::Base::Params("CLEAR_DAY_TIME", c.day));
        // A month that starts on Sunday has no cell before its 1st, and index -1 would turn into a
        // huge size_t.
        if (c.offset > 0) {
            EXPECT_TRUE(Cell(c.offset - 1)->isEmpty());
        }
        EXPECT_EQ(Cell(c.offset)->dayText()->text(), "1");
        EXPECT_EQ(Cell(c.last)->dayText()->text(), std::to_string(c.last - c.offset + 1));
        EXPECT_TRUE(Cell(c.last + 1)->isEmpty());
        EXPECT_FALSE(Cell(c.last + 1)->todayImage()->activeSelf());
        // Each case selects the 5th, four cells after the 1st.
        EXPECT_EQ(Daily()->dailyUI()->calendarUI()->selectDayUI(), Cell(c.offset + 4));
        // The close event runs the handler that closes the popup, so the next case starts from a
        // closed one.
        Client::UI::PopupUIManager::instance()->SendCloseEvent();
        Step();
    }
}

TEST_F(DailyResultFlow, InLandscapeTheRootIsScaledAndATurnRescalesIt) {
    WinApril(kToday);
    platform_->SetScreenSize(1920, 1080);
    Step(3);
    // Left open after its close event, so the later turns still act on a shown popup.
    DailyResultPopupUI* popup = OpenDay(kToday, false);
    EXPECT_FLOAT_EQ(popup->root()->localScale().x, 0.75f);
    ASSERT_TRUE(StepUntil([&] { return !popup->crownUI()->activeSelf(); }, 200));
    EXPECT_TRUE(Shot("daily_result_landscape"));
    platform_->SetScreenSize(1080, 1920);
    Step(3);
    EXPECT_FLOAT_EQ(popup->root()->localScale().y, 1.f);
    platform_->SetScreenSize(1920, 1080);
    Step(3);
    // The three scale checks read x, y and z in turn.
    EXPECT_FLOAT_EQ(popup->root()->localScale().z, 0.75f);
}

}  // namespace
}  // namespace app::testing
