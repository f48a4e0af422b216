/*
 * Drives the small UI widgets one at a time and checks the state they expose. Tests on the
 * WidgetsTest fixture build objects in a bare world and step a private tween manager by hand, so
 * animation time moves only when Run is called. The button test uses the headless harness instead,
 * where input, tweens and sound advance together with each frame. Tween manager and audio backend
 * are set through static calls, so a test that sets one also clears it before the object it points
 * to goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/base/click_scale.h"
#include "core/base/click_sound.h"
#include "core/base/fade_in_out_ui.h"
#include "core/base/game_sound_manager.h"
#include "core/base/scroll_rect_reset_position.h"
#include "core/base/toast_popup_ui.h"
#include "core/base/wait_request_ui.h"
#include "engine/audio_recorder.h"
#include "engine/canvas.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/tween.h"
#include "engine/ui_input.h"
#include "engine/world.h"

namespace Client::Base::UI {
namespace {

// Holds a world with one scene and the tween manager that is current for the length of a test.
// scene is a reference obtained from world, so world has to stay declared before it.
class WidgetsTest : public ::testing::Test {
protected:
    WidgetsTest() : scene(world.CreateScene("UI")) { engine::TweenManager::SetCurrent(&tweens); }
    ~WidgetsTest() override {
        // Running tweens are dropped while the widgets they may act on still exist, and the
        // current pointer is cleared before the tweens member is destroyed.
        tweens.Clear();
        engine::TweenManager::SetCurrent(nullptr);
    }
    // Frames of `dt` seconds of tweens.
    void Run(float seconds, float dt = 0.01f) {
        // The small margin absorbs float rounding in the running sum, so that Run(0.1f) makes ten
        // steps of 0.01 s and not an eleventh.
        for (float t = 0.f; t < seconds - 1e-4f; t += dt) tweens.Step(dt, dt);
    }

    engine::World world;
    engine::TweenManager tweens;
    engine::Scene& scene;
};

// Show works as a counter and not as a switch: the count goes 1, 2, 1, 0 and then stays at 0, so
// the indicator is still visible after the first hide. The fifth call checks that a surplus hide
// does not drive the count negative, which would swallow the next show.
TEST_F(WidgetsTest, WaitIndicatorCountsRequests) {
    auto* wait = world.CreateObjectIn(scene, "WaitRequestUI")->AddComponent<WaitRequestUI>();
    engine::Object* root = world.CreateObject("root", &wait->gameObject());
    root->SetActive(false);
    wait->SetRootObject(root);
    EXPECT_EQ(WaitRequestUI::Instance(), wait);
    std::vector<bool> shown;
    for (bool show : {true, true, false, false, false}) {
        wait->Show(show);
        shown.push_back(wait->IsShow());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(wait->requestCount(), 0);
}

// Before any fade has run the widget reports the faded-out state. A fade in takes the image's
// alpha down to 0, meaning that the image is the cover that hides the screen.
TEST_F(WidgetsTest, FadeFlagFollowsTheLastCompletion) {
    auto* fade = world.CreateObjectIn(scene, "FadeInOutUI")->AddComponent<FadeInOutUI>();
    auto* image = world.CreateObject("image", &fade->gameObject())->AddComponent<engine::Image>();
    fade->SetImage(image);
    EXPECT_EQ(FadeInOutUI::instance(), fade);
    EXPECT_TRUE(fade->isFadeOut());

    int called = 0;
    fade->PlayFadeIn(0.2f, [&] { ++called; });
    Run(0.1f);
    EXPECT_FALSE(fade->isFadeIn());  // only at completion
    // Brings the total to 0.25 s, past the 0.2 s of the fade, so completion and its callback have
    // happened exactly once.
    Run(0.15f);
    EXPECT_TRUE(fade->isFadeIn());
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(image->alpha(), 0.f, 1e-4f);

    // Two fades at once: the flag is that of the one that completes last.
    fade->PlayFadeOut(0.1f);
    fade->PlayFadeIn(0.3f);
    // At 0.15 s only the 0.1 s fade out is complete. The next run reaches 0.35 s, past the end of
    // the 0.3 s fade in, which then takes the flag over although both were started together.
    Run(0.15f);
    EXPECT_TRUE(fade->isFadeOut());
    Run(0.2f);
    EXPECT_TRUE(fade->isFadeIn());
}

// The pressed scale is the absolute value 0.9, not a factor: a button resting at 2 also shrinks to
// 0.9 and then returns to 2. Each direction takes 0.1 s, which is why the test looks after every
// ten steps.
TEST_F(WidgetsTest, ClickScaleGoesToTheTargetAndBack) {
    struct Case {
        const char* name;
        float rest;
    };
    for (const Case& c : {Case{"at 1", 1.f}, Case{"at 2", 2.f}}) {
        SCOPED_TRACE(c.name);
        auto* click = world.CreateObjectIn(scene, "button")->AddComponent<ClickScale>();
        click->SetLocalScale({c.rest, c.rest, 1.f});
        click->OnPointerClick();
        Run(0.1f);
        EXPECT_NEAR(click->localScale().x, 0.9f, 1e-3f);
        Run(0.1f);
        EXPECT_NEAR(click->localScale().x, c.rest, 1e-3f);
        EXPECT_FALSE(click->isPressing());
        world.Destroy(&click->object());
    }
}

// The second click arrives halfway through the shrink. It starts a full 0.1 s press again, and the
// way back must end at the original 1, not at the partly shrunk scale the button had when it was
// clicked again.
TEST_F(WidgetsTest, DoubleClickEndsAtTheRestScale) {
    auto* click = world.CreateObjectIn(scene, "button")->AddComponent<ClickScale>();
    click->OnPointerClick();
    Run(0.05f);
    click->OnPointerClick();
    Run(0.1f);
    EXPECT_NEAR(click->localScale().x, 0.9f, 1e-3f);
    Run(0.1f);
    EXPECT_NEAR(click->localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(click->localScale().y, 1.f, 1e-3f);
}

// Two clicks without a sound tick between them leave one pending effect, because the same key is
// not queued twice.
TEST_F(WidgetsTest, ClickSoundRequestsItsKeyOnce) {
    engine::AudioRecorder recorder;
    GameSoundManager::SetAudioBackend(&recorder);
    auto* sound = world.CreateObjectIn(scene, "GameSoundManager")->AddComponent<GameSoundManager>();
    GameSoundAssetData table;
    table.SetDataList({{"KEY_BUTTON_CLICK", std::make_shared<engine::AudioClip>("Sound/button_click", "x.wav", 0.1), 0.5f}});
    sound->SetSoundTable(std::move(table));
    // Runs the start phase once the table is in place and before the first click asks for a key.
    world.RunStartPhase();
    auto* click = world.CreateObjectIn(scene, "button")->AddComponent<ClickSound>();
    EXPECT_EQ(click->key(), "KEY_BUTTON_CLICK");
    click->OnPointerClick();
    click->OnPointerClick();
    EXPECT_EQ(sound->pendingFxCount(), 1u);
    // The manager is destroyed and freed while the recorder is still set as backend. The pointer
    // is then cleared because the recorder is local to this test.
    world.Destroy(&sound->object());
    world.FreeDestroyed();
    GameSoundManager::SetAudioBackend(nullptr);
}

// The press effect and the click sound on a real button: a tap goes through the engine's UI input, the
// effect runs on the frame's tweens and the sound plays in the sound manager's tick.
TEST(ClickWidgets, ATapOnAButtonScalesItAndPlaysTheClickOnce) {
    engine::headless::Harness harness;
    engine::Graphics graphics(harness.engine(), nullptr);
    engine::UiInput ui(harness.world(), harness.input());
    // Takes the frame number from the harness through a reference, so the recorder has to be
    // declared after it and is destroyed before it.
    engine::AudioRecorder recorder([&harness] { return harness.frame(); });
    GameSoundManager::SetAudioBackend(&recorder);
    engine::World& world = harness.world();
    engine::Scene& scene = world.CreateScene("UI");
    auto* sound = world.CreateObjectIn(scene, "GameSoundManager")->AddComponent<GameSoundManager>();
    GameSoundAssetData table;
    table.SetDataList({{"KEY_BUTTON_CLICK", std::make_shared<engine::AudioClip>("Sound/button_click", "x.wav", 0.1), 0.5f}});
    sound->SetSoundTable(std::move(table));
    engine::Object* canvas = world.CreateObjectIn(scene, "canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::Object* button = world.CreateObject("button", canvas);
    // Gives the button an area of 200 by 200, which the tap at (540, 960) hits and the later one
    // at (100, 100) misses.
    button->AddComponent<engine::RectTransform>()->SetSizeDelta({200.f, 200.f});
    button->AddComponent<engine::Image>();
    auto* scale = button->AddComponent<ClickScale>();
    button->AddComponent<ClickSound>();
    // One frame passes before the tap so that the new objects have been through the world's update
    // when input arrives.
    harness.Step();

    harness.Tap({540.f, 960.f});  // the click lands in the second of these two frames
    EXPECT_TRUE(scale->isPressing());
    float smallest = 1.f;
    for (int frame = 0; frame < 15; ++frame) {
        // Sampled before each step, so the first value is the one left by the tap. Frames need not
        // fall on the exact turning point of the press, hence the wider tolerance of 0.01 on the
        // minimum.
        smallest = std::min(smallest, scale->localScale().x);
        harness.Step();
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_NEAR(scale->localScale().x, 1.f, 1e-4f);
    EXPECT_FALSE(scale->isPressing());
    int clicks = 0;
    // Events are matched by the clip's own path, not by the table key that ClickSound asks for.
    // Only one-shot events count.
    for (const auto& event : recorder.events())
        if (event.op == engine::AudioOp::OneShot && event.clip == "Sound/button_click") ++clicks;
    EXPECT_EQ(clicks, 1) << recorder.EventText();

    // A tap beside the button reaches neither widget.
    harness.Tap({100.f, 100.f});
    EXPECT_FALSE(scale->isPressing());
    world.Destroy(&sound->object());
    // This frame lets the world deal with the destroyed manager before the backend is taken away.
    harness.Step();
    GameSoundManager::SetAudioBackend(nullptr);
}

// Show must activate the inactive root and put its argument into the text unchanged, so here the
// key itself is what appears.
TEST_F(WidgetsTest, ToastShowsItsMessage) {
    auto* toast = world.CreateObjectIn(scene, "ToastPopupUI")->AddComponent<ToastPopupUI>();
    engine::Object* root = world.CreateObject("root", &toast->gameObject());
    auto* text = world.CreateObject("text", root)->AddComponent<engine::Text>();
    root->SetActive(false);
    toast->SetRootObject(root);
    toast->SetMessageText(text);
    toast->Show("KEY_CODE_NOT_FOUND_HINT");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(text->text(), "KEY_CODE_NOT_FOUND_HINT");
}

TEST_F(WidgetsTest, ScrollListResetsWhenEnabled) {
    engine::Object* view = world.CreateObjectIn(scene, "list");
    auto* view_rect = view->AddComponent<engine::RectTransform>();
    view_rect->SetSizeDelta({100.f, 100.f});
    engine::Object* content = world.CreateObject("content", view);
    auto* content_rect = content->AddComponent<engine::RectTransform>();
    // Content of 400 in a view of 100 leaves 300 to scroll on each axis. Without that overflow a
    // normalized position would have no travel to describe.
    content_rect->SetSizeDelta({400.f, 400.f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = content_rect;
    scroll->SetNormalizedPosition({0.f, 0.f});
    // The component is added while the view is inactive, so that the activation two lines down is
    // what triggers the reset. The position starts at (0, 0) and must end at (1, 1).
    view->SetActive(false);
    view->AddComponent<ScrollRectResetPosition>();
    view->SetActive(true);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.f, 1e-4f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.f, 1e-4f);
}

}  // namespace
}  // namespace Client::Base::UI
