/*
 * Opens the result popup on made-up results and checks its rows, its best tags, its progress bar
 * toward the next win goal and its events. A test adds a result, sets the won total and opens the
 * popup with the result's ID alone; the popup looks up the result and the total itself. Both must
 * therefore be ready before opening. Frames are stepped before the bar is read, because it fills
 * over time.
 */
#include "ui/game_result_popup_ui.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/rect_transform.h"
#include "records/game_statistics_info_manager.h"
#include "table/records/game_result.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

using Info::TimeSpan;

// The statistics records with a resettable won total the test sets.
class WinTotal {
public:
    WinTotal() { records_.Init(); }
    void InitInstance() { records_.InitInstance(); }
    void UnInitInstance() { records_.UnInitInstance(); }
    // Init clears the counts first, so totals do not add up: Set(5) followed by Set(4) leaves 4
    // wins, not 9. All wins go to one suit count, which is enough because the popup shows a total.
    void Set(int total) {
        records_.Init();
        auto* suit1 = records_.GetGameStatisticsInfoByStatisticsType(Info::User::StatisticsType::Suit1);
        for (int i = 0; i < total; ++i) suit1->ClearCountUp();
    }

private:
    Info::User::GameStatisticsInfoManagerImpl records_;
};

class GameResultPopupTest : public Testing::PopupFixture {
protected:
    // The size can be passed in so that the landscape tests reuse everything here. The win records
    // are in place before any popup opens and are taken out before the members are destroyed.
    explicit GameResultPopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        results_.Init();
        wins_.InitInstance();
    }
    ~GameResultPopupTest() override { wins_.UnInitInstance(); }

    // Stores a result and returns its ID, the only link between the result and the popup. The
    // three flags are set as given and are not worked out from the values, so a test may combine
    // them freely.
    int AddResult(int score, double seconds, double best_seconds, int moves, bool new_score, bool new_time, bool new_moves) {
        Object::GameResult& r = results_.CreateGameResult();
        r.SetScore(score);
        r.SetPlayTime(TimeSpan::FromSeconds(seconds));
        r.SetBestPlayTime(TimeSpan::FromSeconds(best_seconds));
        r.SetMoveCount(moves);
        r.SetNewSocre(new_score);
        r.SetNewPlayTime(new_time);
        r.SetNewMoveCount(new_moves);
        return r.uniqueID();
    }
    GameResultPopupUI* OpenResult(int uid) {
        auto* popup = Open<GameResultPopupUI>(PopupUIType::Result, Base::Params("result_uid", uid));
        // A plain EXPECT, because the ASSERT macros cannot be used in a function that returns a
        // value.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Asks for the active layout on each call, so the helpers built on it stay right after a turn.
    GameResult_RecordListUI* List(GameResultPopupUI* popup) { return popup->activedUI()->recordList(); }
    std::string RowText(GameResultPopupUI* popup, size_t row) { return List(popup)->Row(row)->recordText()->text(); }
    bool Tagged(GameResultPopupUI* popup, size_t row) { return List(popup)->Row(row)->bestTag()->activeSelf(); }
    // The caption and the bar keep to the confirm button's centre line, and the goal's icon covers
    // neither of them.
    void ExpectProgressCentredClearOfTheIcon(GameResultPopupUI* popup) {
        engine::Object& ui = popup->activedUI()->gameObject();
        const auto rect = [&](const char* path) {
            engine::Object* o = ui.FindChild(path);
            EXPECT_NE(o, nullptr) << path;
            // A missing node is reported above and then gives an empty rectangle, so the test goes
            // on instead of crashing.
            return o ? o->GetComponent<engine::RectTransform>()->screenRect() : engine::Rect{};
        };
        const float centre = rect("Panel/Confirm").center().x;
        const engine::Rect icon = rect("Panel/Progress/Icon");
        for (const char* path : {"Panel/Progress/Caption", "Panel/Progress/Bar"}) {
            const engine::Rect r = rect(path);
            EXPECT_NEAR(r.center().x, centre, 1.f) << path;
            // The icon stands to the left: its right edge may touch the caption or the bar but not
            // pass into them.
            EXPECT_LE(icon.xMax(), r.x) << path;
        }
    }
    void Close() {
        root_->popupUIManager()->ClosePopupUI(PopupUIType::Result);
        // One frame lets the closing take effect before the popup is opened again.
        h_.Step();
    }

    Object::GameResultManager results_;
    WinTotal wins_;
};

TEST_F(GameResultPopupTest, RowsShowTheResultWithTagsOnScoreTimeAndMovesOnly) {
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds, shown as "01:02:03". The 1250 moves are
    // over the limit and become "999+".
    const int uid = AddResult(12345, 3723, 3600, 1250, true, false, true);
    wins_.Set(5);
    GameResultPopupUI* popup = OpenResult(uid);
    ASSERT_NE(popup->activedUI(), nullptr);
    EXPECT_EQ(RowText(popup, 0), "12,345");
    EXPECT_EQ(RowText(popup, 1), "01:02:03");
    EXPECT_EQ(RowText(popup, 2), "01:00:00");
    EXPECT_EQ(RowText(popup, 3), "999+");
    // Row 2 holds the best time and has no tag in either case; the three flags belong to rows 0, 1
    // and 3.
    EXPECT_EQ((std::vector<bool>{Tagged(popup, 0), Tagged(popup, 1), Tagged(popup, 2), Tagged(popup, 3)}),
              (std::vector<bool>{true, false, false, true}));
    // Lets the opening animation and the bar finish, so the picture shows the final state.
    h_.Step(95);
    Artifact("result", "goal_reached");
    EXPECT_EQ(List(popup)->progressText()->text(), "Wins 5/5");
    EXPECT_TRUE(List(popup)->newThemeIcon()->activeSelf());
    ExpectProgressCentredClearOfTheIcon(popup);

    Close();
    // The edge cases: 59.9 seconds are cut to "00:59" and not rounded up, hours are left out below
    // one hour, and 999 moves are still shown without the plus. The tags of the first result must
    // be gone too.
    const int second = AddResult(900, 59.9, 59.9, 999, false, true, false);
    wins_.Set(4);
    popup = OpenResult(second);
    EXPECT_EQ(RowText(popup, 0), "900");
    EXPECT_EQ(RowText(popup, 1), "00:59");
    EXPECT_EQ(RowText(popup, 3), "999");
    EXPECT_EQ((std::vector<bool>{Tagged(popup, 0), Tagged(popup, 1), Tagged(popup, 2), Tagged(popup, 3)}),
              (std::vector<bool>{false, true, false, false}));
    h_.Step(95);
    Artifact("result", "new_best");
}

TEST_F(GameResultPopupTest, TheBarFillsTowardTheNextGoalAndComesBackAfterAReset) {
    struct Case {
        int total, goal;
        bool icon, bar;
    };
    const int uid = AddResult(100, 60, 60, 80, false, false, false);
    // A total that hits a goal stays on it with a full bar and the icon: 3 shows 3/3, and only 4
    // moves on to 5. Past 100 there is no further goal, so bar and icon both disappear; the 0 is
    // just a filler.
    for (const Case& c : {Case{1, 3, false, true}, Case{3, 3, true, true}, Case{4, 5, false, true}, Case{41, 45, false, true},
                          Case{99, 100, false, true}, Case{100, 100, true, true}, Case{101, 0, false, false},
                          Case{4, 5, false, true}}) {  // the last: a reset in the same run
        wins_.Set(c.total);
        GameResultPopupUI* popup = OpenResult(uid);
        h_.Step(90);
        GameResult_RecordListUI* list = List(popup);
        EXPECT_EQ(list->bar()->object().activeSelf(), c.bar) << c.total;
        EXPECT_EQ(list->newThemeIcon()->activeSelf(), c.icon) << c.total;
        if (c.bar) {
            // The fill counts from zero and not from the goal before: 4 wins toward 5 give 0.8,
            // although 3 was already a goal.
            EXPECT_NEAR(list->bar()->value(), static_cast<float>(c.total) / static_cast<float>(c.goal), 0.002f) << c.total;
            EXPECT_EQ(list->progressText()->text(), "Wins " + std::to_string(c.total) + "/" + std::to_string(c.goal));
        }
        Close();
    }
}

TEST_F(GameResultPopupTest, AResultThatIsGoneEmptiesTheRowsWithOneLogLine) {
    const int uid = AddResult(500, 60, 60, 80, true, true, true);
    // A full popup comes first, so the empty rows below prove that the old texts and tags were
    // removed.
    GameResultPopupUI* popup = OpenResult(uid);
    EXPECT_EQ(RowText(popup, 0), "500");
    Close();
    // Capturing starts after the good opening, so only the failed lookup can add to the count.
    engine::ScopedLogCapture logs;
    // Only one result was created, so no result has this ID.
    popup = OpenResult(uid + 100);
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(RowText(popup, row), "") << row;
        EXPECT_FALSE(Tagged(popup, row)) << row;
    }
    EXPECT_FALSE(List(popup)->newThemeIcon()->activeSelf());
    // One error for the whole popup, not one for each row.
    EXPECT_EQ(logs.sink().Count(engine::LogLevel::Error), 1u);
}

TEST_F(GameResultPopupTest, TheButtonsAndTheBackKeyRaiseTheirEventsAndTheMilestoneComesOncePerOpening) {
    const int uid = AddResult(500, 60, 60, 80, false, false, false);
    wins_.Set(3);
    // Fetched before it is opened, because the milestone is raised on opening and its handler has
    // to be set by then.
    GameResultPopupUI* popup = Popup<GameResultPopupUI>(PopupUIType::Result);
    int confirms = 0, closes = 0;
    std::vector<int> milestones;
    popup->onConfirm = [&] { ++confirms; };
    popup->onClose = [&] { ++closes; };
    popup->onWinMilestone = [&](int total) { milestones.push_back(total); };
    OpenResult(uid);
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Confirm"));
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Close"));
    // Stands for the back key and raises the same event as the Close button, which is why closes
    // reaches 2.
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(popup->activeSelf());  // the popup never closes itself
    // Two turns refill both layouts while the popup stays open, and neither may raise the
    // milestone again.
    Turn(1920, 1080);
    Turn(1080, 1920);
    EXPECT_EQ(milestones, (std::vector<int>{3}));
    Close();
    // Closing ends the once-only rule, so the same total of 3 is reported again at the next
    // opening.
    OpenResult(uid);
    EXPECT_EQ(milestones, (std::vector<int>{3, 3}));
}

class GameResultLandscapeTest : public GameResultPopupTest {
protected:
    GameResultLandscapeTest() : GameResultPopupTest(1920, 1080) {}
};

TEST_F(GameResultLandscapeTest, OpensInItsLandscapeLayoutAndATurnRefillsThePortraitOne) {
    const int uid = AddResult(2048, 95, 80, 120, true, false, false);
    wins_.Set(5);
    GameResultPopupUI* popup = OpenResult(uid);
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    h_.Step(95);
    Artifact("result", "goal_reached");
    ExpectProgressCentredClearOfTheIcon(popup);
    // The landscape bar is already full at 5 of 5. The portrait layout gets the same result but
    // starts its own bar again, so right after the turn it is still near empty.
    Turn(1080, 1920);
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(RowText(popup, 0), "2,048");
    EXPECT_LT(List(popup)->bar()->value(), 0.2f);  // restarted from 0
}

}  // namespace
}  // namespace Client::UI
