/*
 * Checks the help popup's text as the player sees it: which rules are rendered, how far they
 * scroll and how they follow a turn or a language change. The helpers read the active layout at
 * every call, so the same check works before and after a turn. Scrolling is driven through the
 * input harness with wheel and drag, and the result is read back as a normalized position.
 */
#include "ui/help_popup_ui.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

class HelpPopupTest : public Testing::PopupFixture {
protected:
    explicit HelpPopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {}
    HelpPopupUI* OpenHelp() {
        auto* help = Open<HelpPopupUI>(PopupUIType::Help);
        EXPECT_NE(help, nullptr);
        h_.Step();
        return help;
    }
    // Reads the string of the Text component beside the localizer, so it proves the rendering and
    // not just the term.
    static std::string Shown(HelpPopupUI* help) {
        return help->activedUI()->localize()->object().GetComponent<engine::Text>()->text();
    }
    // The position is normalized: 1 is the start of the text and 0 its end.
    static float Top(HelpPopupUI* help) { return help->activedUI()->scroll()->normalizedPosition().y; }
};

TEST_F(HelpPopupTest, TheRulesScrollToTheirEndByWheelAndDragAndEachOpeningStartsAtTheTop) {
    HelpPopupUI* help = OpenHelp();
    EXPECT_EQ(help->activedUI()->localize()->term(), "KEY_HELP_PAGE_INTRODUCTION_SPIDER");
    EXPECT_NE(Shown(help).find("Spider is played with two decks"), std::string::npos);
    engine::ScrollRect* view = help->activedUI()->scroll();
    // The content must be taller than the view, or there would be nothing to scroll and the
    // position checks below would prove nothing.
    EXPECT_GT(view->content.get()->size().y, view->object().GetComponent<engine::RectTransform>()->size().y);
    EXPECT_FLOAT_EQ(Top(help), 1.f);
    Artifact("help");
    const engine::Vector2 centre = Centre(view->object());
    h_.Wheel(centre, {0.f, -3.f});
    h_.Step();
    EXPECT_LT(Top(help), 1.f);
    h_.Wheel(centre, {0.f, -200.f});
    h_.Step();
    EXPECT_FLOAT_EQ(Top(help), 0.f);  // the end of the text, and no further
    // The drag starts from the end, where the position is 0, so any rise shows that it moved the
    // text back towards the start.
    h_.Drag(centre, centre + engine::Vector2{0.f, -300.f}, 6);
    EXPECT_GT(Top(help), 0.f);
    root_->popupUIManager()->ClosePopupUI(PopupUIType::Help);
    h_.Step();
    help = OpenHelp();
    // The popup was closed away from the top, so a position of 1 shows that opening resets it.
    EXPECT_FLOAT_EQ(Top(help), 1.f);
}

TEST_F(HelpPopupTest, ATurnKeepsTheTextAndALanguageChangeRendersItAgain) {
    HelpPopupUI* help = OpenHelp();
    Turn(1920, 1080);
    EXPECT_EQ(help->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_NE(Shown(help).find("Spider is played"), std::string::npos);
    Artifact("help");
    localization_.SetCurrentLanguage("Korean");
    h_.Step(2);
    EXPECT_NE(Shown(help).find("스파이더"), std::string::npos);
    Artifact("help", "ko");
    // Turning back brings up the other layout, which was not the active one when the language
    // changed and must show Korean too.
    Turn(1080, 1920);
    EXPECT_NE(Shown(help).find("스파이더"), std::string::npos);
    Artifact("help", "ko");
    int closes = 0;
    help->onClose = [&] { ++closes; };
    TapNode(help->activedUI()->gameObject().FindChild("Panel/Close"));
    root_->popupUIManager()->SendCloseEvent();
    // One call comes from the tapped button and one from the close event.
    EXPECT_EQ(closes, 2);
}

}  // namespace
}  // namespace Client::UI
