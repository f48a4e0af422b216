/*
 * Tests the small layout components on bare nodes built in code, without loading a popup for them.
 * Most cases set a component's fields, step frames and read the resulting node state, so the frame
 * counts are part of each check. Where a component reads its settings on being enabled, the node
 * is hidden first, filled in and then shown. The screen state and the mail action come in through
 * ScreenQueries callbacks.
 */
#include "ui/layout_helpers.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "tests/ui/screens_fixture.h"

namespace Client::UI {
namespace {

TEST(AutoDisableShape, TabletShapedScreens) {
    struct Row {
        float w, h;
        bool pad;
    };
    // The tablet rows have a long to short side ratio of 2048 / 1536 = 1.33, and the others 1.6
    // and 1.78, so the boundary must lie between 1.33 and 1.6. Each size is given both ways round
    // because the orientation must not matter.
    for (const Row& row : {Row{1536, 2048, true}, Row{2048, 1536, true}, Row{1080, 1920, false}, Row{1920, 1080, false},
                           Row{1600, 2560, false}, Row{2560, 1600, false}}) {
        EXPECT_EQ(AutoDisable_N_OrientationScale::IsPadShape({row.w, row.h}), row.pad) << row.w << "x" << row.h;
    }
}

class LayoutHelpersTest : public Testing::ScreensFixture {
protected:
    engine::Object* Node(const char* name, engine::Vector2 size) {
        engine::Object* o = h_.world().CreateObject(name, &root_->pageUIManager()->object());
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return o;
    }
};

TEST_F(LayoutHelpersTest, OrientationViewListsAndSelfDisable) {
    engine::Object* holder = Node("Holder", {100.f, 100.f});
    engine::Object* tall = Node("Tall", {10.f, 10.f});
    engine::Object* wide = Node("Wide", {10.f, 10.f});
    // Hidden before the component is added, so the first activation happens with its lists, scale
    // and time already set.
    holder->SetActive(false);
    auto* view = holder->AddComponent<AutoDisable_N_OrientationScale>();
    view->List_PortraitObject.emplace_back(tall);
    view->List_LandscapeObject.emplace_back(wide);
    view->TR_OrientObject = holder;
    view->Scale_Landscape = 0.8f;
    view->AutoDisableTime = 1.f;
    int changes = 0;
    int disables = 0;
    view->CallBack_OrientChange.Add([&] { ++changes; });
    view->CallBack_Disable.Add([&] { ++disables; });
    holder->SetActive(true);
    h_.Step();
    EXPECT_TRUE(tall->activeSelf());
    EXPECT_FALSE(wide->activeSelf());
    // The first showing counts as a change, so callers get an initial callback without a turn.
    EXPECT_EQ(changes, 1);
    Turn(1920, 1080, 2);
    EXPECT_FALSE(tall->activeSelf());
    EXPECT_TRUE(wide->activeSelf());
    EXPECT_FLOAT_EQ(holder->transform().localScale().x, 0.8f);
    EXPECT_EQ(changes, 2);
    // At 60 frames a second this passes the 1 s limit counted from the showing, with the earlier
    // frames on top.
    h_.Step(60);
    EXPECT_EQ(disables, 1);
    EXPECT_FALSE(holder->activeSelf());
    // Shown again: re-armed; hidden before the time: cancelled.
    holder->SetActive(true);
    h_.Step(30);
    holder->SetActive(false);
    holder->SetActive(true);
    // The 30 frames before the hide and these 40 make 70, more than the 60 allowed, so staying
    // active proves that hiding cleared the timer. The next 30 bring the new run to 70 and end it.
    h_.Step(40);
    EXPECT_TRUE(holder->activeSelf());
    h_.Step(30);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(disables, 2);
}

TEST_F(LayoutHelpersTest, SingleLineFitShrinksAndGrowsWithinItsBox) {
    engine::Object* label = Node("Label", {200.f, 40.f});
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(30);
    text->SetText("short");
    auto* fit = label->AddComponent<SingleLineFit>();
    fit->fittingOption = SingleLineFit::FittingOption::LimitSize;
    h_.Step();
    const int grown = text->fontSize();
    EXPECT_LE(grown, 50);
    EXPECT_LE(text->PreferredSize().x, 200.f + 1.f);
    text->SetText("a much longer line of text than fits");
    // Called directly with no step, so the smaller size must be there at once and not a frame
    // late.
    fit->Fit();  // in the frame the text grew
    EXPECT_LT(text->fontSize(), grown);
    EXPECT_LE(text->PreferredSize().x, 200.f + 1.f);
    text->SetText("ok");
    fit->Fit();
    EXPECT_LE(text->fontSize(), 50);
    // The size has to grow back after the long text, so a fit may not start from the shrunken size
    // as its upper limit.
    EXPECT_GT(text->fontSize(), 20);
    // No width to measure: that bound is open and the box's height decides.
    text->SetText("");
    fit->Fit();
    EXPECT_GT(text->fontSize(), 20);
    EXPECT_LE(text->PreferredSize().y, 40.f + 1.f);
}

TEST_F(LayoutHelpersTest, SmallComponents) {
    engine::Object* label = Node("Label", {200.f, 40.f});
    auto* text = label->AddComponent<engine::Text>();
    // Keeps the localizer from picking a text before its strings are set.
    label->SetActive(false);
    auto* mini = label->AddComponent<MiniLocalizeText>();
    mini->Str_Default = "Default";
    mini->Str_KR = "기본";
    label->SetActive(true);
    h_.Step();
    EXPECT_EQ(text->text(), "Default");  // an English device
    // A text set directly wins over the localized one, and must survive both a new activation and
    // a refresh.
    mini->SetTextDirect("pinned");
    label->SetActive(false);
    label->SetActive(true);
    mini->RefreshLocalizeText();
    EXPECT_EQ(text->text(), "pinned");

    engine::Object* button = Node("Button", {50.f, 50.f});
    auto* click = button->AddComponent<CustomBtnClick>();
    // With a time of 0 there is no animation to run, so the click must not leave the button in the
    // pressing state.
    click->time_click_act = 0.f;
    click->OnPointerClick(engine::PointerEventData{});
    EXPECT_FALSE(click->isPressing());
    click->time_click_act = 0.1f;
    click->OnPointerClick(engine::PointerEventData{});
    EXPECT_TRUE(click->isPressing());
    // Six frames are 0.1 s, the full press time, so the scale is near its low point of 0.9. Ten
    // more are enough to return to 1 and end the press.
    h_.Step(6);
    EXPECT_NEAR(button->transform().localScale().x, 0.9f, 0.05f);
    h_.Step(10);
    EXPECT_FALSE(click->isPressing());
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.f);

    engine::Object* demo = Node("Demo", {200.f, 40.f});
    auto* demo_text = demo->AddComponent<engine::Text>();
    demo->SetActive(false);
    demo->AddComponent<DemoTextGeneratingScript>()->completeText = "ab";
    demo->SetActive(true);
    h_.Step(60);  // 1 s: a character every 0.3 s, cycling
    // Characters at about 0, 0.3, 0.6 and 0.9 s make four, and the two-letter text starts over
    // after "b".
    EXPECT_EQ(demo_text->text(), "abab");

    std::string mailed;
    ScreenQueries::Current().sendSupportMail = [&](const std::string& title) { mailed = title; };
    engine::Object* notice = Node("Notice", {10.f, 10.f});
    auto* end = notice->AddComponent<Ctr_EndOfServicesPopupUi>();
    end->OnClickSendRefundMail();
    EXPECT_EQ(mailed, "Mossgate : Klondike");
    end->OnClickClose();
    // Closing hides the component's own node.
    EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace Client::UI

#include "core/base/resolution.h"
#include "ui/banner_ui.h"

namespace Client::UI {
namespace {

TEST_F(LayoutHelpersTest, BannerOffsetFollowsTheBannerFlag) {
    auto* resolution = h_.world().CreateObjectIn(*scene_, "Resolution")->AddComponent<Base::Resolution>();
    resolution->SetDesignResolution(720.f, 1280.f);
    engine::Object* panel = Node("Panel", {0.f, 0.f});
    auto* offset = panel->AddComponent<BannerOffsetUI>();
    bool banner = false;
    // Captures the local flag by reference, so changing it later is all it takes to switch the
    // banner on.
    ScreenQueries::Current().visibleBanner = [&] { return banner; };
    h_.Step(2);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->anchorMax().y, 1.f);
    EXPECT_FALSE(offset->visibleBanner());
    banner = true;
    // Nothing is called on the component; it has to notice the flag by itself within one frame.
    h_.Step();
    const float h = resolution->realHeight();
    // An assertion that stops the test, since h is the divisor in the next check.
    ASSERT_GT(h, 0.f);
    // The panel's top anchor drops by 150 units as a share of the height: a height of 1280 would
    // give 1130 / 1280 = 0.883.
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::RectTransform>()->anchorMax().y, (h - 150.f) / h);
    EXPECT_TRUE(offset->visibleBanner());
}

}  // namespace
}  // namespace Client::UI
