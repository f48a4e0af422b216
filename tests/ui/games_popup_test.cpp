/*
 * Exercises the games menu popup through real taps and close events, with the game state faked by
 * three plain fields in the fixture. The fixture installs a fake move history and two
 * ScreenQueries callbacks, so a test sets undoable, today_won_ or showable_ and then opens,
 * refreshes or turns the popup to see what it shows. The popup reports presses through callbacks
 * such as onNewGame, which the tests assign after opening. Changes made while the popup is closed
 * have to show up at the next opening.
 */
#include "ui/games_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/records/card_action_info_manager.h"
#include "tests/ui/popup_fixture.h"
#include "ui/screen_queries.h"

namespace Client::UI {
namespace {

// A move history that is undoable when the test says so.
class History final : public Info::GameInfo<Info::Game::CardActionInfoManager> {
public:
    Info::GameInfoType gameInfoType() const override { return Info::GameInfoType::CardAction; }
    void CreateGame(const Data::Definition::GameData*) override {}
    void DestroyGame() override {}
    std::optional<SavedJson> SaveToJsonData() const override { return std::nullopt; }
    bool LoadFromJsonData(const LoadedJson*) override { return false; }
    bool IsUndoable() const override { return undoable; }
    bool IsRedoable() const override { return false; }
    // The pops return null even when undoable is true, so this fake can answer whether a move is
    // undoable but cannot drive a real undo.
    Info::Game::CardActionInfo* PopUndoCardActionInfoAtLast() override { return nullptr; }
    Info::Game::CardActionInfo* PopRedoCardActionInfoAtLast() override { return nullptr; }
    void Clear() override {}
    bool undoable = false;

protected:
    Info::Game::CardActionInfo* PushNew(Info::Game::CardActionType) override { return nullptr; }
};

class GamesPopupTest : public Testing::PopupFixture {
protected:
    // The size reaches the base before the popup opens, which lets a derived fixture start in
    // landscape. The two callbacks capture this and read the fields at call time, so flipping a
    // flag later needs no new callback.
    explicit GamesPopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        history_.InitInstance();
        ScreenQueries::Current().todayDailyCleared = [this] { return today_won_; };
        ScreenQueries::Current().otherGameShowable = [this] { return showable_; };
    }
    // The destructor body runs before members are destroyed, so history_ is still alive when it is
    // taken down.
    ~GamesPopupTest() override { history_.UnInitInstance(); }

    // The step after opening runs a frame, so checks see the popup after an update rather than
    // straight after the open call.
    GamesPopupUI* OpenGames() {
        auto* games = Open<GamesPopupUI>(PopupUIType::Games);
        EXPECT_NE(games, nullptr);
        h_.Step();
        return games;
    }
    void Close() {
        root_->popupUIManager()->ClosePopupUI(PopupUIType::Games);
        h_.Step();
    }
    // Covers the menu entries only; the close button sits directly under Panel and is looked up by
    // its own path.
    engine::Object* Button(GamesPopupUI* games, const char* name) {
        return games->activedUI()->gameObject().FindChild(std::string("Panel/Menu/") + name);
    }

    History history_;
    bool today_won_ = false;
    bool showable_ = false;
};

TEST_F(GamesPopupTest, EveryButtonRaisesItsEventAndTheMenuNeverClosesItself) {
    history_.undoable = true;
    showable_ = true;
    GamesPopupUI* games = OpenGames();
    std::vector<std::string> raised;
    games->onNewGame = [&] { raised.push_back("new"); };
    games->onRetry = [&] { raised.push_back("retry"); };
    games->onDailyChallenge = [&] { raised.push_back("daily"); };
    games->onStatistics = [&] { raised.push_back("statistics"); };
    games->onHowToPlay = [&] { raised.push_back("howto"); };
    games->onOtherGames = [&] { raised.push_back("other"); };
    games->onClose = [&] { raised.push_back("close"); };
    for (const char* name : {"NewGame", "Retry", "Daily", "Statistics", "HowTo", "OtherGames"}) TapNode(Button(games, name));
    TapNode(games->activedUI()->gameObject().FindChild("Panel/Close"));
    // The close event must reach the same onClose callback as the button, hence the second "close"
    // at the end of the expected list.
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(raised, (std::vector<std::string>{"new", "retry", "daily", "statistics", "howto", "other", "close", "close"}));
    // onClose here only records its name, so the popup must still be active after both close
    // requests.
    EXPECT_TRUE(games->activeSelf());
}

TEST_F(GamesPopupTest, RetryIsGreyUntilAMoveCanBeUndoneAndOtherGamesFollowsTheList) {
    GamesPopupUI* games = OpenGames();
    EXPECT_FALSE(games->activedUI()->retryButton()->activeSelf());
    EXPECT_TRUE(games->activedUI()->disableRetryButton()->activeSelf());
    EXPECT_FALSE(games->activedUI()->otherGameButton()->activeSelf());
    Artifact("games", "retry_grey");
    int retries = 0;
    games->onRetry = [&] { ++retries; };
    TapNode(games->activedUI()->disableRetryButton());
    EXPECT_EQ(retries, 0);
    Close();

    // Both flags change while the popup is closed, so the second opening passes only if it reads
    // them again.
    history_.undoable = true;
    showable_ = true;
    games = OpenGames();
    EXPECT_TRUE(games->activedUI()->retryButton()->activeSelf());
    EXPECT_FALSE(games->activedUI()->disableRetryButton()->activeSelf());
    EXPECT_TRUE(games->activedUI()->otherGameButton()->activeSelf());
    Artifact("games", "retry_live");
}

TEST_F(GamesPopupTest, TheDailyBadgeIsFreshAtEveryOpeningAndTurn) {
    GamesPopupUI* games = OpenGames();
    EXPECT_TRUE(games->dailyNotiShown());
    Artifact("games", "badge");
    Close();
    today_won_ = true;  // a daily win in the same run: no new-game press in between
    games = OpenGames();
    EXPECT_FALSE(games->dailyNotiShown());
    // The flag flips back while the popup is open and Refresh is not called, so the turn alone has
    // to bring the badge back.
    today_won_ = false;
    Turn(1920, 1080);
    EXPECT_TRUE(games->dailyNotiShown());
    EXPECT_EQ(games->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
}

class GamesLandscapeTest : public GamesPopupTest {
protected:
    // Starting at 1920x1080 makes the first opening a landscape one, a path that the Turn in the
    // badge test does not cover.
    GamesLandscapeTest() : GamesPopupTest(1920, 1080) {}
};

TEST_F(GamesLandscapeTest, OpensInTheTwoColumnLayout) {
    GamesPopupUI* games = OpenGames();
    EXPECT_EQ(games->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    Artifact("games", "retry_grey");
    // The popup is already open, so the new value is shown through an explicit Refresh rather than
    // a reopening.
    history_.undoable = true;
    games->Refresh();
    Artifact("games", "retry_live");
    EXPECT_TRUE(games->activedUI()->retryButton()->activeSelf());
    // Two columns: new game and retry side by side.
    EXPECT_NEAR(Centre(*Button(games, "NewGame")).y, Centre(*Button(games, "Retry")).y, 1.f);
}

}  // namespace
}  // namespace Client::UI
