/*
 * Opens the game page with a listener that records its calls, then works the menu, the buttons,
 * the touch surface and the developer taps. Button and touch reports end up in the listener's
 * list, and menu changes in events_. Where behaviour depends on the game, a test replaces
 * functions in ScreenQueries and lets a frame, a Refresh or a click ask them again. Layout parts
 * are reached through activedUI, since a turn changes which layout is active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

// Each callback appends one word, so a test compares the whole sequence and notices a wrong order,
// a repeat or an extra call.
class Listener : public GamePageEventListener {
public:
    void OnScreenTouchDown() override { calls.push_back("down"); }
    void OnScreenTouchUp() override { calls.push_back("up"); }
    void OnScreenTouchCancel() override { calls.push_back("cancel"); }
    void OnOption() override { calls.push_back("option"); }
    void OnTheme() override { calls.push_back("theme"); }
    void OnGames() override { calls.push_back("games"); }
    void OnHint() override { calls.push_back("hint"); }
    void OnUndo() override { calls.push_back("undo"); }
    void OnAutoPlay() override { calls.push_back("auto"); }
    void OnHelp() override { calls.push_back("help"); }
    void OnOtherGame() override { calls.push_back("other"); }
    std::vector<std::string> calls;
};

// A valid page listener that lacks the game page's own callbacks, used to show that the page
// checks the kind it is given.
class NotAGameListener : public Base::UI::PageEventListener {};

class GamePageBehaviour : public Testing::ScreensFixture {
protected:
    // Returns void because ASSERT_NE can only be used in a function that returns nothing.
    void Open() {
        page_ = root_->pageUIManager()->ShowPage<GamePageUI>(PageUIType::Game, &listener_);
        ASSERT_NE(page_, nullptr);
        // Subscribed after the page is shown, so whatever happens during opening is not in events_
        // and the lists start with the test's first tap.
        page_->onShowMenu.Add([this](bool show) { events_.push_back(show); });
        h_.Step(2);
    }
    // The path starts at the menu of the active layout, so a node found before a turn belongs to
    // the other layout afterwards.
    engine::Object* MenuNode(const char* path) { return page_->activedUI()->menuUI()->object().FindChild(path); }
    GamePageUI* page_ = nullptr;
    Listener listener_;
    std::vector<bool> events_;
};

TEST_F(GamePageBehaviour, EmptyTableTapsToggleTheMenuAndHideMenuRaisesOnce) {
    Open();
    EXPECT_TRUE(page_->isShowMenu());
    page_->TouchBackBoard();
    page_->TouchBackBoard();
    EXPECT_EQ(events_, (std::vector<bool>{false, true}));
    // The second call finds the menu already hidden and raises nothing, so just one more false is
    // added.
    page_->HideMenu();
    page_->HideMenu();
    EXPECT_EQ(events_, (std::vector<bool>{false, true, false}));
    // The event comes at once but the bar slides, so its position is read only after thirty
    // frames.
    h_.Step(30);
    EXPECT_NEAR(page_->activedUI()->menuUI()->root()->transform().localPosition().y, -203.f, 0.01f);

    // A turn with the menu hidden: the other layout slides its bar to the hidden place too.
    Turn(1920, 1080, 30);
    Game_OrientationUI* landscape = page_->activedUI();
    ASSERT_EQ(landscape->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(page_->isShowMenu());
    EXPECT_NEAR(landscape->menuUI()->root()->transform().localPosition().y, -203.f, 0.01f);
    EXPECT_FALSE(landscape->otherGameButton()->object().activeSelf());
}

TEST_F(GamePageBehaviour, EveryButtonAndTheTouchSurfaceReachTheListener) {
    Open();
    for (const char* path : {"Root/Option", "Root/Theme", "Root/Games", "Root/Hint", "Root/Undo", "Root/Help"}) {
        engine::Object* node = MenuNode(path);
        ASSERT_NE(node, nullptr) << path;
        // Some buttons can be hidden, as Hint and Undo are when no game is in play, so each node
        // is switched on before its click.
        node->SetActive(true);
        node->GetComponent<engine::Button>()->Click();
    }
    page_->activedUI()->otherGameButton()->object().SetActive(true);
    page_->activedUI()->otherGameButton()->Click();
    EXPECT_EQ(listener_.calls,
              (std::vector<std::string>{"option", "theme", "games", "hint", "undo", "help", "other"}));

    // Presses on the table go through the UI input to the touch surface; a focus loss cancels.
    listener_.calls.clear();
    // A frame runs after each input change so that the press and the release are handled
    // separately.
    h_.PointerDown({540.f, 960.f});
    h_.Step();
    h_.PointerUp({540.f, 960.f});
    h_.Step();
    h_.PointerDown({540.f, 960.f});
    h_.Step();
    // The second press is still held here, so it has to end as a cancel and not as an up.
    h_.Focus(false);
    h_.Step();
    EXPECT_EQ(listener_.calls, (std::vector<std::string>{"down", "up", "down", "cancel"}));

    // A listener of the wrong kind is not kept: the buttons then reach nobody.
    NotAGameListener other;
    root_->pageUIManager()->ShowPage(PageUIType::Game, &other);
    EXPECT_EQ(page_->listener(), nullptr);
}

TEST_F(GamePageBehaviour, MenuBarFollowsTheGameAndTheCreditCount) {
    ScreenQueries& q = ScreenQueries::Current();
    int credits = 0;
    bool in_play = false;
    bool ready = true;
    // The lambdas hold the locals by reference: changing a local later changes the answer without
    // installing a new function.
    q.hintCountAD = [&] { return credits; };
    q.inGamePlay = [&] { return in_play; };
    q.inPlayReady = [&] { return ready; };
    Open();
    Game_MenuUI* menu = page_->activedUI()->menuUI();
    // The usable button and its disabled twin are separate nodes, and exactly one of the pair is
    // expected to show.
    EXPECT_FALSE(menu->hintButton()->activeSelf());
    EXPECT_TRUE(menu->hintButtonDisable()->activeSelf());
    EXPECT_FALSE(menu->undoButton()->activeSelf());
    EXPECT_TRUE(menu->undoButtonDisable()->activeSelf());
    EXPECT_TRUE(menu->hintAddIcon()->activeSelf());
    // The number sits inside a badge, so the parent's state tells whether the count is visible.
    // With 0 credits the add icon takes its place.
    EXPECT_FALSE(menu->hintCountText()->object().parent()->activeSelf());
    EXPECT_TRUE(menu->gameHighlight()->activeSelf());  // Ready without a game

    in_play = true;
    ready = false;
    credits = 3;
    // No Refresh is called: a single frame is enough for the menu to ask the queries again.
    h_.Step();
    EXPECT_TRUE(menu->hintButton()->activeSelf());
    EXPECT_FALSE(menu->hintButtonDisable()->activeSelf());
    EXPECT_EQ(menu->hintCountText()->text(), "3");
    EXPECT_TRUE(menu->hintCountText()->object().parent()->activeSelf());
    EXPECT_FALSE(menu->hintAddIcon()->activeSelf());
    EXPECT_FALSE(menu->gameHighlight()->activeSelf());
}

// Mend: the other-game button follows the cross-promotion list, also when the menu comes back.
TEST_F(GamePageBehaviour, OtherGameButtonOnlyWhenTheListIsShowable) {
    bool showable = false;
    ScreenQueries::Current().otherGameShowable = [&] { return showable; };
    Open();
    engine::Button* button = page_->activedUI()->otherGameButton();
    EXPECT_FALSE(button->object().activeSelf());
    // Hiding and showing the menu must not bring the button back while the list has nothing to
    // show.
    page_->TouchBackBoard();
    page_->TouchBackBoard();
    h_.Step(30);
    EXPECT_FALSE(button->object().activeSelf());
    showable = true;
    page_->Refresh();
    EXPECT_TRUE(button->object().activeSelf());
    page_->TouchBackBoard();
    h_.Step(30);
    EXPECT_FALSE(button->object().activeSelf());
}

TEST_F(GamePageBehaviour, DeveloperTapsAskOnlyInDeveloperMode) {
    Open();
    auto* score = page_->activedUI()->playInfoUI()->object().FindChild("Score")->GetComponent<Game_PlayScoreInfoUI>();
    auto* time = page_->activedUI()->playInfoUI()->object().FindChild("Time")->GetComponent<Game_PlayTimeInfoUI>();
    // The handlers are called directly with empty event data, so no pointer position or hit test
    // is involved.
    score->OnPointerClick({});
    time->OnPointerClick({});
    EXPECT_FALSE(Box()->IsShow());
    // Replaced while the page is open, which works because the mode is asked for at the time of
    // the tap.
    ScreenQueries::Current().devMode = [] { return true; };
    score->OnPointerClick({});
    ASSERT_TRUE(Box()->IsShow());
    EXPECT_EQ(Box()->activedUI()->currSetting().message, "Do you want to clear game?");
    EXPECT_EQ(Box()->activedUI()->currSetting().menuType, MessageBoxUI::MenuType::Ok_Cancel);
    // The first question is dismissed before the next tap, so the message read afterwards is the
    // one for the time.
    Box()->OnCancelClick();
    time->OnPointerClick({});
    EXPECT_EQ(Box()->activedUI()->currSetting().message, "Do you want to fast(x1000) time?");
}

}  // namespace
}  // namespace Client::UI
