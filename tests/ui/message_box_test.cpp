/*
 * Drives the shared message box through its public calls and simulated button clicks, and checks
 * which callbacks run, what the box shows and when it is open. Texts, content type and callbacks
 * are set first, then Show uses them for that one box, and a click or Close ends it. Callbacks
 * made by Note write labels into log_, so the order and number of entries tell what ran. Helpers
 * look up the active layout at each call, which keeps them valid after the screen turns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

using MenuType = MessageBoxUI::MenuType;
using ContentType = MessageBoxUI::ContentType;

class MessageBoxTest : public Testing::ScreensFixture {
protected:
    MessageBox::MessageBox_OrientationUI* Layout() { return Box()->activedUI(); }
    // Gives an empty string when no content variant is active, so a comparison fails cleanly
    // instead of following a null pointer.
    std::string Message() {
        MessageBox::MessageBox_ContentTypeUI* content = Layout()->contentUI()->active();
        return content ? content->contentText()->text() : "";
    }
    // The given button of the shown variant, clicked as the pointer would.
    void Click(const char* name) {
        MessageBox::MessageBox_MenuTypeUI* menu = Layout()->menuUI()->active();
        ASSERT_NE(menu, nullptr);
        // A name other than Confirm or Cancel selects the close button, so a misspelt name would
        // click Close.
        MessageBox::MessageBox_ButtonUI* button = std::string(name) == "Confirm" ? menu->confirmButton()
                                                  : std::string(name) == "Cancel"  ? menu->cancelButton()
                                                                                   : menu->closeButton();
        ASSERT_NE(button, nullptr) << name;
        button->object().GetComponent<engine::Button>()->Click();
    }
    std::vector<std::string> log_;
    // The label is captured by value and outlives the call, while the log is reached through the
    // fixture.
    MessageBoxUI::Callback Note(std::string what) {
        return [this, what] { log_.push_back(what); };
    }
};

TEST_F(MessageBoxTest, EachButtonClosesAndRunsAtMostItsOwnCallbacks) {
    struct Row {
        const char* button;
        MenuType menu;
        std::vector<std::string> ran;
    };
    // Two confirm callbacks prove that order is kept. Close expects an empty log although three
    // callbacks are waiting.
    const Row rows[] = {{"Confirm", MenuType::Ok_Cancel, {"yes1", "yes2"}},
                        {"Cancel", MenuType::Ok_Cancel, {"no"}},
                        {"Close", MenuType::Ok_Cancel_Close, {}}};
    for (const Row& row : rows) {
        log_.clear();
        Box()->AddConfirmOnce(Note("yes1"));
        Box()->AddConfirmOnce(Note("yes2"));
        Box()->AddCancelOnce(Note("no"));
        Box()->Show("question", row.menu);
        EXPECT_TRUE(Box()->IsShow());
        EXPECT_TRUE(Box()->disableBg()->activeSelf());
        EXPECT_EQ(Message(), "question");
        Click(row.button);
        EXPECT_FALSE(Box()->IsShow()) << row.button;
        EXPECT_FALSE(Box()->disableBg()->activeSelf());
        EXPECT_EQ(log_, row.ran) << row.button;
        // Callbacks of the buttons not clicked must go too: after Cancel, yes1 and yes2 are
        // dropped without having run.
        EXPECT_EQ(Box()->callbackCount(), 0u) << row.button;
    }
    // No callbacks at all: a confirm just closes.
    Box()->Show("plain", MenuType::Ok);
    Click("Confirm");
    EXPECT_FALSE(Box()->IsShow());
}

TEST_F(MessageBoxTest, SettingsLastOneBoxAndWarningIsNotSticky) {
    Box()->SetConfirmText("Sure");
    Box()->SetCancelText("Never");
    Box()->SetContentType(ContentType::Warning);
    Box()->Show("careful", MenuType::Ok_Cancel);
    MessageBox::MessageBox_MenuTypeUI* menu = Layout()->menuUI()->active();
    EXPECT_EQ(menu->menuType(), MenuType::Ok_Cancel);
    EXPECT_EQ(menu->confirmButton()->buttonText()->text(), "Sure");
    EXPECT_EQ(menu->cancelButton()->buttonText()->text(), "Never");
    EXPECT_EQ(Layout()->contentUI()->active()->contentType(), ContentType::Warning);
    Box()->Close();
    Box()->Show("again", MenuType::Ok_Cancel);
    // The pointer taken before Close is reused here, so this relies on Ok_Cancel showing the same
    // menu object again. The custom texts have given way to the defaults.
    EXPECT_EQ(menu->confirmButton()->buttonText()->text(), "YES");
    EXPECT_EQ(menu->cancelButton()->buttonText()->text(), "NO");
    EXPECT_EQ(Layout()->contentUI()->active()->contentType(), ContentType::Normal);
}

// Mend: callbacks belong to the box they were added for.
TEST_F(MessageBoxTest, AnAnswerNeverRunsAnotherBoxsCallbacks) {
    // A box shown over an open one: the hidden box's action never runs.
    Box()->AddConfirmOnce(Note("reset"));
    Box()->Show("reset?", MenuType::Ok_Cancel);
    Box()->AddConfirmOnce(Note("quit"));
    // The second Show comes with no answer to the first box, so it must discard "reset" while
    // keeping "quit", which was added just before it.
    Box()->Show("quit?", MenuType::Ok_Cancel);
    Click("Confirm");
    EXPECT_EQ(log_, std::vector<std::string>{"quit"});

    // Callbacks of a box that was Closed never run on a later answer.
    log_.clear();
    Box()->AddConfirmOnce(Note("retry"));
    Box()->Show("retry?", MenuType::Ok_Cancel);
    Box()->Close();
    Box()->Show("info", MenuType::Ok);
    Click("Confirm");
    EXPECT_TRUE(log_.empty());

    // A follow-up box raised from a callback keeps the callbacks added for it.
    log_.clear();
    // This callback adds to the box while its own answer is being handled. The box must therefore
    // close and detach its old callbacks before running them; doing so afterwards would hide the
    // follow-up and wipe "second".
    Box()->AddConfirmOnce([this] {
        log_.push_back("first");
        Box()->AddConfirmOnce(Note("second"));
        Box()->Show("follow-up", MenuType::Ok_Cancel);
    });
    Box()->Show("first?", MenuType::Ok_Cancel);
    Click("Confirm");
    EXPECT_TRUE(Box()->IsShow());
    EXPECT_EQ(Message(), "follow-up");
    Click("Confirm");
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessageBoxTest, ATurnCarriesAnOpenBoxAndItsCallbacksFireOnce) {
    Box()->SetConfirmText("Go");
    Box()->SetContentType(ContentType::Warning);
    Box()->AddConfirmOnce(Note("go"));
    Box()->Show("over the table", MenuType::Ok_Cancel);
    MessageBox::MessageBox_OrientationUI* portrait = Layout();
    Turn(1920, 1080);
    // Stops here if the turn kept the same layout, since the checks below would then prove nothing
    // about carrying state across.
    ASSERT_NE(Layout(), portrait);
    EXPECT_EQ(Layout()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(portrait->activeSelf());
    EXPECT_TRUE(Box()->IsShow());
    EXPECT_EQ(Message(), "over the table");
    EXPECT_EQ(Layout()->contentUI()->active()->contentType(), ContentType::Warning);
    EXPECT_EQ(Layout()->menuUI()->active()->confirmButton()->buttonText()->text(), "Go");
    Click("Confirm");
    // A single entry shows that carrying the box over did not register the callback twice.
    EXPECT_EQ(log_, std::vector<std::string>{"go"});

    // Closed across a turn: it stays closed and the next Show takes what was set after the turn.
    Turn(1080, 1920);
    EXPECT_FALSE(Box()->IsShow());
    Box()->SetConfirmText("Later");
    Box()->Show("after", MenuType::Ok);
    EXPECT_EQ(Layout()->menuUI()->active()->confirmButton()->buttonText()->text(), "Later");
}

}  // namespace
}  // namespace Client::UI
