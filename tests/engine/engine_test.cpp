/*
 * Pins down the order of work within a frame and how the frame loop deals with exceptions. One
 * test compares the complete trace of two frames, and another makes the same request from each
 * phase and checks the frame in which it takes effect. The last lets handlers throw and checks
 * that the rest of the frame still runs. The tests register their scenes first, load the main one,
 * attach hooks and then step the harness, whose frame number is the measure throughout.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/headless/harness.h"

namespace engine {
namespace {

using headless::Harness;
using Lines = std::vector<std::string>;

// Lets a test run code inside the start or update phase. An unset callback is skipped, as calling
// an empty std::function would throw.
struct Hooked : Component {
    static constexpr const char* kTypeName = "Hooked";
    std::function<void()> on_start;
    std::function<void()> on_update;

protected:
    void Start() override {
        if (on_start) on_start();
    }
    void Update() override {
        if (on_update) on_update();
    }
};

// Overrides nothing, yet the trace lists its Start and Update too.
struct Spawned : Component {
    static constexpr const char* kTypeName = "Spawned";
};

TEST(FrameOrder, OneTraceOfTheFramePhases) {
    Harness h;
    bool tween_done = false;
    h.scenes().RegisterScene("main", [&](World& w, Scene& s) {
        auto* a = w.CreateObjectIn(s, "a")->AddComponent<Hooked>();
        a->on_update = [&h, &tween_done, &w] {
            // Created during the update phase, b gets Awake and OnEnable at once, but its Start
            // and first Update wait for frame 2.
            if (h.frame() == 1) w.CreateObject("b")->AddComponent<Spawned>();
            if (tween_done) h.engine().Trace("logic sees the tween end");
            tween_done = false;
        };
    });
    h.scenes().RegisterScene("sub", [](World& w, Scene& s) { w.CreateObjectIn(s, "c")->AddComponent<Spawned>(); });
    // Hooks run in the order of their stages, not of registration: this one is set first, but the
    // layout line precedes the tween line in the trace. Output follows the updates, so logic sees
    // the finished tween only in frame 2.
    h.engine().SetOutputHook(OutputStage::Tweens, [&] {
        if (h.frame() == 1) {
            tween_done = true;
            h.engine().Trace("tween complete");
        }
    });
    h.engine().SetOutputHook(OutputStage::Layout, [&] {
        if (h.frame() == 1) h.engine().Trace("layout");
    });
    h.scenes().LoadMainScene("main");
    // The main scene loads within its call, at frame 0. This load is only requested there and
    // completes in the scenes phase of frame 1.
    h.scenes().LoadSceneAsync("sub");
    h.Step(2);
    EXPECT_EQ(h.TraceLines(),
              (Lines{
                  "0 idle Awake Hooked 'a'",       "0 idle OnEnable Hooked 'a'",        "0 idle sceneLoaded 'main'",
                  "0 idle loadRequested 'sub'",    "1 start Start Hooked 'a'",          "1 update Update Hooked 'a'",
                  "1 update Awake Spawned 'b'",    "1 update OnEnable Spawned 'b'",     "1 scenes Awake Spawned 'c'",
                  "1 scenes OnEnable Spawned 'c'", "1 scenes sceneLoaded 'sub'",        "1 output layout",
                  "1 output tween complete",       "2 start Start Spawned 'b'",         "2 start Start Spawned 'c'",
                  "2 update Update Hooked 'a'",    "2 update logic sees the tween end", "2 update Update Spawned 'b'",
                  "2 update Update Spawned 'c'",
              }));
}

// Work requested in a phase of frame 1: the frame a new component starts and a load completes.
struct PhaseCase {
    const char* phase;
    uint64_t start_frame;
    uint64_t load_frame;
};

// A component starts in frame 1 if it is created before or during that frame's start phase,
// otherwise in frame 2. A load requested before the first frame completes in frame 1, but one
// requested inside frame 1, even in its pump, waits for frame 2.
TEST(FrameOrder, RequestInPhaseXTakesEffectAtFrame) {
    const std::vector<PhaseCase> cases = {
        {"before the first frame", 1, 1},
        {"pump", 1, 2},
        {"start", 1, 2},
        {"update", 2, 2},
        {"routines", 2, 2},
        {"scenes", 2, 2},
        {"output", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        const std::string phase = c.phase;
        Harness h;
        uint64_t started = 0;
        uint64_t loaded = 0;
        bool done = false;
        // Runs once, as update and output would otherwise repeat the request every frame. Copies
        // stored in the hooks share the one flag, because it is captured by reference.
        auto act = [&] {
            if (done) return;
            done = true;
            h.world().CreateObject("spawned")->AddComponent<Hooked>()->on_start = [&] { started = h.frame(); };
            h.scenes().LoadSceneAsync("sub");
        };
        h.scenes().RegisterScene("main", [](World&, Scene&) {});
        h.scenes().RegisterScene("trigger", [](World&, Scene&) {});
        h.scenes().RegisterScene("sub", [](World&, Scene&) {});
        h.scenes().LoadMainScene("main");
        auto* driver = h.world().CreateObject("driver")->AddComponent<Hooked>();
        h.scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
            if (s.name() == "sub") loaded = h.frame();
            if (s.name() == "trigger" && phase == "scenes") act();
        });
        if (phase == "before the first frame") act();
        if (phase == "pump") {
            h.input().onPointer.Add([&](const PointerEvent&) { act(); });
            // Only queues the event. The handler runs when the first step pumps the input.
            h.PointerDown({1.f, 1.f});
        }
        if (phase == "start") driver->on_start = act;
        if (phase == "update") driver->on_update = act;
        if (phase == "routines") driver->Invoke(0.0, act);
        // The trigger scene finishes loading in the scenes phase of frame 1, and its handler
        // requests the sub scene from there. That new load does not join the running batch.
        if (phase == "scenes") h.scenes().LoadSceneAsync("trigger");
        if (phase == "output") h.engine().SetOutputHook(OutputStage::Render, act);
        // One frame more than the latest expected one. A result of 0 would mean that the start or
        // load never happened.
        h.Step(3);
        EXPECT_EQ(started, c.start_frame);
        EXPECT_EQ(loaded, c.load_frame);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(FrameErrors, AThrowingNotificationIsLoggedAndTheFrameGoesOn) {
    ScopedLogCapture capture;
    Harness::Config config;
    // With this off, the test expects exceptions from handlers to be logged instead of ending the
    // run.
    config.fail_fast = false;
    Harness h(config);
    h.scenes().RegisterScene("main", [](World&, Scene&) {});
    h.scenes().RegisterScene("a", [](World&, Scene&) {});
    h.scenes().RegisterScene("b", [](World&, Scene&) {});
    h.scenes().LoadMainScene("main");
    int outputs = 0;
    h.engine().SetOutputHook(OutputStage::Render, [&] { ++outputs; });
    h.scenes().sceneLoaded.Add([](Scene& s, LoadSceneMode) {
        if (s.name() == "a") throw std::runtime_error("handler failure");
    });
    h.input().onPointer.Add([](const PointerEvent&) { throw std::runtime_error("pointer failure"); });
    const AsyncOp a = h.scenes().LoadSceneAsync("a");
    const AsyncOp b = h.scenes().LoadSceneAsync("b");
    h.PointerDown({1.f, 1.f});
    // Queued behind the pointer event, so the new width shows that the pump went on after the
    // pointer handler threw.
    h.SetScreenSize(100, 200);
    h.Step();
    // The load itself succeeded, so the operation is done although its notification threw.
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isDone());  // the next due load still completes
    EXPECT_FALSE(b.failed());
    EXPECT_EQ(outputs, 1);
    EXPECT_EQ(h.engine().screenWidth(), 100);  // events after the failing handler still apply
    EXPECT_TRUE(capture.sink().Contains("handler failure"));
    EXPECT_TRUE(capture.sink().Contains("pointer failure"));
}

}  // namespace
}  // namespace engine
