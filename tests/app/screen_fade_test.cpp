/*
 * Drives the fade of the loaded main scene out and back in on a small headless screen and reads
 * pixels from the framebuffer. One counter raised by both completion callbacks shows that each
 * fade ends, and ends once.
 */
#include <gtest/gtest.h>

#include "app/game_scenes.h"
#include "core/base/fade_in_out_ui.h"
#include "engine/camera.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/tween.h"

namespace app {
namespace {

// The program's screen fade, on the scenes the program loads: it runs on the frame's tweens (those the
// graphics output steps) and covers the whole screen.
TEST(ScreenFade, RunsOnTheFrameTweensAndCoversTheScreen) {
    engine::headless::Harness::Config config;
    config.width = 90;
    config.height = 160;
    config.trace_updates = false;
    config.resources_root = SPIDER_RESOURCE_DIR;
    engine::headless::Harness harness(config);
    engine::Graphics graphics(harness.engine(), harness.resources());
    ASSERT_EQ(engine::TweenManager::Current(), &graphics.tweens());
    const auto loader = RegisterGameScenes(harness.scenes());
    ASSERT_NE(harness.scenes().LoadMainScene(kMainSceneName), nullptr);
    using Client::Base::UI::FadeInOutUI;
    ASSERT_TRUE(harness.StepUntil([] { return FadeInOutUI::instance() != nullptr; }, 30));
    // A light table, so that the dark fade shows.
    engine::Camera* camera = engine::Camera::Main(harness.world());
    ASSERT_NE(camera, nullptr);
    camera->SetBackgroundColor({1.f, 1.f, 1.f, 1.f});
    harness.Step(2);
    FadeInOutUI* fade = FadeInOutUI::instance();
    const engine::Framebuffer& frame = harness.engine().framebuffer();
    // A copy, while frame is a reference: later reads through frame see the newly drawn picture,
    // and this pixel stays as the unfaded one for the last check.
    const engine::Framebuffer::Pixel clear = frame.At(45, 80);
    const engine::Framebuffer::Pixel black{0, 0, 0, 255};
    ASSERT_NE(clear, black);

    struct Point {
        int x, y;
    };
    // The centre and the pixel one in from each corner: at 90 by 160 the last column is 89 and the
    // last row 159, hence 88 and 158.
    const Point points[] = {{45, 80}, {1, 1}, {88, 158}, {1, 158}, {88, 1}};
    int done = 0;
    // Counted first and compared as a difference, since the loaded scene may have tweens of its
    // own.
    const size_t tweens_before = graphics.tweens().liveCount();
    fade->PlayFadeOut(0.1f, [&done] { ++done; });
    EXPECT_EQ(graphics.tweens().liveCount(), tweens_before + 1);
    harness.Step(8);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(fade->isFadeOut());
    for (const Point& p : points) EXPECT_EQ(frame.At(p.x, p.y), black) << p.x << "," << p.y;

    fade->PlayFadeIn(0.1f, [&done] { ++done; });
    harness.Step(8);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(fade->isFadeIn());
    EXPECT_EQ(frame.At(45, 80), clear);
}

}  // namespace
}  // namespace app
