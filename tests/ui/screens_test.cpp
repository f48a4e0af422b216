/*
 * Checks the built UI scene from the outside: which layout a page shows after a turn, how long the
 * toast stays, what the wait indicator and popups cover, and which font face is used for Korean
 * and Japanese. The tests call the screens directly, step the harness where a change has to be
 * drawn or timed, then compare object state, hit-test results or framebuffer colours. Several
 * probe positions are worked out from layout units at a scale of 1.5, so moving those elements in
 * a layout means moving the probes too.
 */
#include <gtest/gtest.h>

#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

using Testing::ScreensFixture;

// Overrides nothing; the tests only need an object to pass to ShowPage().
class TitleListener : public TitlePageEventListener {};

class ScreensTest : public ScreensFixture {};

TEST_F(ScreensTest, ScreenListBuildsEveryScreenHiddenWithBothLayouts) {
    ASSERT_NE(Title(), nullptr);
    ASSERT_NE(Game(), nullptr);
    ASSERT_NE(Background(), nullptr);
    ASSERT_NE(Box(), nullptr);
    // Both layouts exist from the build on, before a page is shown; none is active until
    // ShowPage().
    EXPECT_EQ(Title()->layouts().size(), 2u);
    EXPECT_EQ(Game()->layouts().size(), 2u);
    EXPECT_EQ(Background()->layouts().size(), 2u);
    EXPECT_EQ(Box()->layouts().size(), 2u);
    EXPECT_FALSE(Title()->activeSelf());
    EXPECT_FALSE(Game()->activeSelf());
    EXPECT_FALSE(Background()->activeSelf());
    EXPECT_FALSE(Box()->IsShow());
}

TEST_F(ScreensTest, TitleShowsItsLayoutForTheOrientationAndSwapsOnATurn) {
    TitlePageUI* title = Title();
    title->SetStateText("ignored");  // no layout yet: nothing
    TitleListener listener;
    root_->pageUIManager()->ShowPage(PageUIType::Title, &listener);
    EXPECT_EQ(title->listener(), &listener);
    Title_OrientationUI* portrait = title->activedUI();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(portrait->versionText()->text(), "v0.1");
    title->SetStateText("step");
    title->SetStateProgressRate(0.5f);
    EXPECT_EQ(portrait->stateText()->text(), "step");
    EXPECT_FLOAT_EQ(portrait->progress()->value(), 0.5f);

    Turn(1920, 1080);
    Title_OrientationUI* landscape = title->activedUI();
    ASSERT_NE(landscape, nullptr);
    EXPECT_EQ(landscape->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(portrait->activeSelf());
    // The text and rate set above went only to the layout active at that time, so this one still
    // has its initial values.
    EXPECT_EQ(landscape->stateText()->text(), "");
    EXPECT_FLOAT_EQ(landscape->progress()->value(), 0.f);  // each layout keeps its own bar

    Turn(1080, 1920);
    // Turning back brings out the same object with its old value, not a fresh layout.
    EXPECT_EQ(title->activedUI(), portrait);
    EXPECT_FLOAT_EQ(portrait->progress()->value(), 0.5f);
}

class ScreenShots : public Testing::ScreensFixture {};

TEST_F(ScreenShots, TitlePortraitAndLandscape) {
    TitleListener listener;
    root_->pageUIManager()->ShowPage(PageUIType::Title, &listener);
    Title()->SetStateText(localization_.Text("KEY_CODE_INIT_GAME_DATA"));
    Title()->SetStateProgressRate(2.f / 6.f);
    h_.Step(2);
    Shot("title_portrait");
    // Bar: filled gold left of 2/6 of the 560-wide bar, dark track to the right; design scale 1.5.
    const int bar_y = 960 - static_cast<int>((330 + 56) * 1.5f);
    // The bar reaches 280 * 1.5 = 420 pixels to each side of x 540, so it spans 120 to 960, and
    // 2/6 of those 840 pixels fills it up to 400. The fill probe is at x 180 and the track probe
    // at 740, both at y 960 - 579 = 381.
    const auto fill = Pixel(540 - 280 * 3 / 2 + 60, bar_y);
    const auto track = Pixel(540 + 200, bar_y);
    EXPECT_GT(fill.r, 200);
    EXPECT_GT(fill.g, 150);
    EXPECT_LT(track.r, 80);

    Turn(1920, 1080);
    // Set again after the turn, since the landscape layout holds its own text and bar value.
    Title()->SetStateText(localization_.Text("KEY_CODE_INIT_GAME_DATA"));
    Title()->SetStateProgressRate(2.f / 6.f);
    h_.Step(2);
    Shot("title_landscape");
    // The same sum for this layout: the left end is 960 - 480 = 480, so the probe is at x 540, y
    // 540 - 309 = 231.
    const auto landscape_fill = Pixel(960 - 320 * 3 / 2 + 60, 540 - static_cast<int>((150 + 56) * 1.5f));
    EXPECT_GT(landscape_fill.r, 200);
}

}  // namespace
}  // namespace Client::UI

namespace Client::UI {
namespace {

class OverlayTest : public Testing::ScreensFixture {};

TEST_F(OverlayTest, ToastHidesTwoSecondsAfterTheLastShow) {
    Base::UI::ToastPopupUI* toast = Base::UI::ToastPopupUI::instance();
    ASSERT_NE(toast, nullptr);
    toast->Show(localization_.Text("KEY_CODE_NOT_FOUND_HINT"));
    EXPECT_TRUE(toast->IsShow());
    h_.Step(90);
    // Restarts the hide delay. By the next check 180 frames have passed since the first Show() but
    // only 90 since this one, so a delay still counted from the first would have hidden the toast.
    toast->Show("again");
    h_.Step(90);
    EXPECT_TRUE(toast->IsShow());
    Shot("toast_portrait");
    const auto pill = Pixel(540, static_cast<int>(200 * 1.5f));
    EXPECT_LT(pill.r, 60);  // the dark pill at the bottom centre
    // Now 130 frames after the last Show(), which is past the delay.
    h_.Step(40);
    EXPECT_FALSE(toast->IsShow());
}

TEST_F(OverlayTest, WaitIndicatorBlocksTheScreenWhileShown) {
    Base::UI::WaitRequestUI* wait = Base::UI::WaitRequestUI::Instance();
    wait->Show(true);
    h_.Step(10);
    EXPECT_TRUE(wait->IsShow());
    Shot("wait_portrait");
    // Hits are ordered topmost first, so the front one shows who would receive a touch at this
    // point.
    const auto hits = ui_input_->HitTestAll({540.f, 200.f});
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().object->IsChildOf(wait->gameObject()));
    wait->Show(false);
    // Checked without a step: hiding takes effect at once.
    EXPECT_FALSE(wait->IsShow());
}

}  // namespace
}  // namespace Client::UI

namespace Client::UI {
namespace {

class KoreanShots : public Testing::ScreensFixture {};

TEST_F(KoreanShots, TitleAndBoxInKoreanAndJapaneseUseTheCjkFace) {
    TitleListener listener;
    root_->pageUIManager()->ShowPage(PageUIType::Title, &listener);
    for (const char* language : {"Korean", "Japanese"}) {
        ASSERT_TRUE(localization_.SetCurrentLanguage(language));
        Title()->SetStateText(localization_.Text("KEY_CODE_INIT_GAME_DATA"));
        Box()->SetConfirmText(localization_.Text("KEY_CODE_BUTTON_YES"));
        Box()->SetCancelText(localization_.Text("KEY_CODE_BUTTON_NO"));
        Box()->Show(localization_.Text("KEY_CODE_RESET_MESSAGE"), MessageBoxUI::MenuType::Ok_Cancel);
        h_.Step(2);
        // Wrapping one side in std::string compares the characters; two plain char pointers would
        // compare addresses.
        const std::string code = language == std::string("Korean") ? "ko" : "ja";
        Shot("message_box_portrait_title_" + code);
        engine::Text* state = Title()->activedUI()->stateText();
        EXPECT_EQ(state->Layout(0.f).face, code == "ko" ? "NotoSansCJK-KR" : "NotoSansCJK-JP");
        // Ink of the message inside the panel: dark glyph pixels on the light panel.
        int ink = 0;
        // Samples 40 rows by 340 columns, 13600 points in all. Only more than 10 need to be dark,
        // so the check proves that text was drawn without depending on exact glyph shapes.
        for (int y = 960; y < 1120; y += 4) {
            for (int x = 200; x < 880; x += 2) {
                const auto p = Pixel(x, y);
                if (p.r < 120 && p.g < 120) ++ink;
            }
        }
        EXPECT_GT(ink, 10) << language;
        // Closed so that the next language opens the box afresh.
        Box()->Close();
    }
}

}  // namespace
}  // namespace Client::UI

namespace Client::UI {
namespace {

class PopupOrder : public Testing::ScreensFixture {};

TEST_F(PopupOrder, TheNewestPopupDrawsOnTopAndItsBlockerTakesEveryTouch) {
    PopupUIManager* popups = root_->popupUIManager();
    ASSERT_GE(popups->GetCountOfPopupUI(), 2);
    PopupUI* first = popups->OpenPopupUI(PopupUIType::Help, Base::Params{});
    PopupUI* second = popups->OpenPopupUI(PopupUIType::Option, Base::Params{});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    h_.Step();
    // Popups are siblings under one parent, and the last child draws on top, so the child order is
    // the stacking order.
    engine::Object* list = second->object().parent();
    EXPECT_EQ(list->child(list->childCount() - 1), &second->object());
    // A corner of the screen, away from any panel: the newest popup's blocker is hit first.
    const auto hits = ui_input_->HitTestAll({5.f, 5.f});
    ASSERT_FALSE(hits.empty());
    EXPECT_TRUE(hits.front().object->IsChildOf(second->object()));
    // Opened again in the other order, the other one comes on top.
    popups->ClosePopupUI(PopupUIType::Help);
    h_.Step();
    // Help reuses its object, so first is still valid. No step follows before the check: opening
    // itself moves the popup to the end of the list.
    popups->OpenPopupUI(PopupUIType::Help, Base::Params{});
    EXPECT_EQ(list->child(list->childCount() - 1), &first->object());
}

}  // namespace
}  // namespace Client::UI
