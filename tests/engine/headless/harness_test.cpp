/*
 * Tests the headless harness itself: repeatable runs, stepping until a condition holds,
 * screenshots, size limits, virtual time and the services it makes current. The determinism test
 * plays one script twice in separate harnesses and compares the full trace and a hash of the last
 * picture. The other tests each build a harness or platform of their own, so no state passes
 * between them on purpose.
 */
#include "engine/headless/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/log.h"
#include "engine/headless/headless_platform.h"

namespace engine {
namespace {

using headless::Harness;

// Moves by a fixed step per update, whatever the frame's real delta. Each one creates another on
// its third update, so a long run keeps adding objects, and their order enters the trace.
struct Wanderer : Component {
    static constexpr const char* kTypeName = "Wanderer";
    int steps = 0;

protected:
    void Update() override {
        ++steps;
        transform().SetLocalPosition({static_cast<float>(Time::kDefaultDelta * steps), 0.f, 0.f});
        if (steps == 3) object().world().CreateObject("spawn")->AddComponent<Wanderer>();
    }
    void OnApplicationFocus(bool) override { object().SetActive(true); }
};

// The counter is a raw pointer used after each wait, so it must outlive the running routine.
Routine Blink(Object* target, int* toggles) {
    for (int i = 0; i < 4; ++i) {
        co_await WaitSeconds(0.05);
        ++*toggles;
    }
    (void)target;
}

struct RunResult {
    std::string trace;
    uint64_t picture_hash;
};

RunResult ScriptedRun() {
    Harness::Config config;
    config.width = 64;
    config.height = 96;
    // Uneven deltas, with one long frame of 0.3 s, put waits and updates under more varied timing
    // than a steady rate would.
    config.delta_script = {0.02, 0.01, 0.3, 0.016};
    Harness h(config);
    h.scenes().RegisterScene("main", [](World& w, Scene& s) { w.CreateObjectIn(s, "w")->AddComponent<Wanderer>(); });
    h.scenes().RegisterScene("sub", [](World& w, Scene& s) { w.CreateObjectIn(s, "x")->AddComponent<Wanderer>(); });
    int toggles = 0;
    h.engine().SetOutputHook(OutputStage::Render, [&] {
        // The colour depends on how often the routine has run, so its timing reaches the picture
        // hash too.
        h.engine().framebuffer().Clear(Color(0.1f * static_cast<float>(toggles), 0.5f, 0.25f, 1.f));
    });
    h.scenes().LoadMainScene("main");
    auto* w = h.world().Find("w")->GetComponent<Wanderer>();
    w->StartRoutine(Blink(&w->object(), &toggles));
    h.scenes().LoadSceneAsync("sub");
    h.Tap({10.f, 10.f});
    h.Focus(false);
    h.Focus(true);
    h.Step(10);
    h.Quit();
    // The quit request is handled in this extra frame. The determinism test looks for its line in
    // the trace.
    h.Step();
    uint64_t hash = 1469598103934665603ull;
    const Framebuffer& fb = h.engine().framebuffer();
    // Covers four bytes per pixel. The multiplication after each byte makes the result depend on
    // byte order, and unsigned overflow simply wraps.
    for (int i = 0; i < fb.width() * fb.height() * 4; ++i) hash = (hash ^ fb.data()[i]) * 1099511628211ull;
    return {h.TraceText(), hash};
}

TEST(Determinism, TheSameScriptedRunGivesTheSameTraceAndPicture) {
    const RunResult a = ScriptedRun();
    const RunResult b = ScriptedRun();
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_EQ(a.picture_hash, b.picture_hash);
    // Two runs that both broke off early could still match, so this checks that the script reached
    // its end.
    EXPECT_NE(a.trace.find("quit done"), std::string::npos);
}

TEST(Harness, StepUntilStopsWhenDoneOrFailsWithTheTrace) {
    Harness h;
    h.scenes().RegisterScene("main", [](World&, Scene&) {});
    h.scenes().LoadMainScene("main");
    EXPECT_TRUE(h.StepUntil([&] { return h.frame() == 3; }, 10));
    EXPECT_EQ(h.frame(), 3u);
    ScopedLogCapture capture;
    // The condition never holds, so the two allowed frames run out. The call then returns false
    // and logs the trace, where the scene's load line is found.
    EXPECT_FALSE(h.StepUntil([] { return false; }, 2));
    EXPECT_TRUE(capture.sink().Contains("sceneLoaded 'main'"));
}

TEST(Harness, ScreenshotWritesAPngOfTheFramebuffer) {
    Harness::Config config;
    config.width = 8;
    config.height = 4;
    Harness h(config);
    h.engine().framebuffer().Clear(Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(h.engine().framebuffer().At(7, 3), (Framebuffer::Pixel{255, 0, 0, 255}));
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() / ("spider_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(h.Screenshot(file));
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    in.read(magic, 4);
    // A PNG file starts with one non-text byte, followed by these three letters.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(file);
}

// No side past the documented maximum is ever allocated, at start or on a resize.
TEST(Harness, ScreenSidesStopAtTheFramebufferMaximum) {
    headless::HeadlessPlatform platform(Framebuffer::kMaxSide + 1, 16);
    EXPECT_EQ(platform.initialWidth(), Framebuffer::kMaxSide);
    EXPECT_EQ(platform.framebuffer().width(), Framebuffer::kMaxSide);
    EXPECT_EQ(platform.framebuffer().height(), 16);
    platform.SetScreenSize(8, 1 << 20);
    std::vector<PlatformEvent> events;
    platform.PollEvents(events);
    ASSERT_EQ(events.size(), 1u);
    // The event carries the limited height, so whoever handles it sees the same size as the
    // framebuffer.
    EXPECT_EQ(events[0].height, Framebuffer::kMaxSide);
    EXPECT_EQ(platform.framebuffer().width(), 8);
    EXPECT_EQ(platform.framebuffer().height(), Framebuffer::kMaxSide);
    Framebuffer picture(1 << 30, 2);
    EXPECT_EQ(picture.width(), Framebuffer::kMaxSide);
}

// Six default frames of 1/60 s add up to 0.1 s of real time, while a time scale of zero holds the
// game clock at 0.
TEST(Harness, TheVirtualRealtimeRunsOnWhileTheGameClockIsScaled) {
    Harness h;
    h.engine().time().SetTimeScale(0.0);
    h.Step(6);
    EXPECT_EQ(h.engine().time().time(), 0.0);
    EXPECT_NEAR(h.engine().time().realtimeSinceStartup(), 0.1, 1e-9);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The inner block ends the harness's life before the last two checks, which expect both current
// pointers to be null again.
TEST(Harness, MakesItsPreferencesAndResourcesCurrentForItsLife) {
    {
        Harness::Config config;
        config.resources_root = std::filesystem::path(SPIDER_SOURCE_DIR);
        Harness h(config);
        EXPECT_EQ(Preferences::Current(), &h.preferences());
        EXPECT_EQ(Resources::Current(), h.resources());
        h.preferences().SetInt("k", 3);
        EXPECT_EQ(Preferences::Current()->GetInt("k"), 3);
    }
    EXPECT_EQ(Preferences::Current(), nullptr);
    EXPECT_EQ(Resources::Current(), nullptr);
}

}  // namespace
}  // namespace engine
