/*
 * Drives coroutine routines through a headless harness and checks in which frame each part runs.
 * Routines append "frame:text" lines to a log, so one list comparison covers order and timing
 * together. Starting a routine runs it at once up to its first real wait; later parts run inside
 * Step, in the routine phase. Guards placed in the coroutine frames count how many are alive,
 * which shows whether stopping an owner also destroys its routines.
 */
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/headless/harness.h"

namespace engine {
namespace {

using headless::Harness;

struct Runner : Component {};

struct Log_ {
    std::vector<std::string> lines;
    Harness* h = nullptr;
    // The harness frame is read when the line is added, so h must be set before a routine starts;
    // before the first Step it is 0.
    void Add(const std::string& s) { lines.push_back(std::to_string(h->frame()) + ":" + s); }
};

// Counts live frames: a routine's locals are destroyed with its frame.
struct FrameGuard {
    // Points at an int in the test body, so guarded routines have to be gone before the test
    // returns. Use it only as a plain local: a copy would count down without having counted up.
    int* live;
    explicit FrameGuard(int* l) : live(l) { ++*live; }
    ~FrameGuard() { --*live; }
};

// The wait is taken by value so that it lives in the coroutine frame across the suspension. The
// log is only pointed to and must outlive the routine.
Routine WaitOnce(Log_* log, detail::Wait wait) {
    log->Add("begin");
    co_await WaitFor(std::move(wait));
    log->Add("resumed");
}

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        h.scenes().RegisterScene("main", [](World&, Scene&) {});
        h.scenes().LoadMainScene("main");
        runner = h.world().CreateObject("runner")->AddComponent<Runner>();
        log.h = &h;
    }
    Harness h;
    Runner* runner = nullptr;
    Log_ log;
};

struct WaitCase {
    const char* name;
    detail::Wait wait;
    std::vector<double> deltas;
    double time_scale;
    std::vector<std::string> expected;  // started at frame 0 (before the first frame)
};

detail::Wait Seconds(double s) {
    auto w = detail::MakeWait(detail::WaitKind::Seconds);
    w.seconds = s;
    return w;
}
detail::Wait Unscaled(double s) {
    auto w = detail::MakeWait(detail::WaitKind::SecondsUnscaled);
    w.seconds = s;
    return w;
}

TEST_F(RoutineTest, WaitKindsResumeAtTheExpectedFrame) {
    // The counter rises after each Step, so "counter >= 3" first holds in frame 4, and "counter <
    // 2" first fails in frame 3. The predicates capture it by reference, which is why each row
    // resets it.
    int counter = 0;  // frames stepped so far: k - 1 during frame k
    auto until_three = detail::MakeWait(detail::WaitKind::Until);
    until_three.predicate = [&] { return counter >= 3; };
    auto until_now = detail::MakeWait(detail::WaitKind::Until);
    until_now.predicate = [] { return true; };
    auto while_two = detail::MakeWait(detail::WaitKind::While);
    while_two.predicate = [&] { return counter < 2; };

    // Irregular frames: 0.05 + 0.03 + 0.019 = 0.099 is still short of 0.1, and the fourth delta
    // brings 0.101. At half speed a 1/60 frame counts as 1/120 s, so 0.1 s takes 12 frames;
    // unscaled it takes 6.
    const std::vector<WaitCase> cases = {
        {"next frame", detail::MakeWait(detail::WaitKind::NextFrame), {}, 1.0, {"0:begin", "1:resumed"}},
        {"zero seconds waits a frame", Seconds(0.0), {}, 1.0, {"0:begin", "1:resumed"}},
        {"30 frames of 1/60 meet 0.5 s", Seconds(0.5), {}, 1.0, {"0:begin", "30:resumed"}},
        {"irregular frames", Seconds(0.1), {0.05, 0.03, 0.019, 0.002, 0.5}, 1.0, {"0:begin", "4:resumed"}},
        {"scaled time at half speed", Seconds(0.1), {}, 0.5, {"0:begin", "12:resumed"}},
        {"unscaled ignores the scale", Unscaled(0.1), {}, 0.5, {"0:begin", "6:resumed"}},
        {"until already true costs no frame", until_now, {}, 1.0, {"0:begin", "0:resumed"}},
        {"until polled each frame", until_three, {}, 1.0, {"0:begin", "4:resumed"}},
        {"while polled each frame", while_two, {}, 1.0, {"0:begin", "3:resumed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness::Config config;
        // An empty script leaves the harness on its default step, which the rows count as 1/60 s.
        config.delta_script = c.deltas;
        Harness harness(config);
        harness.scenes().RegisterScene("main", [](World&, Scene&) {});
        harness.scenes().LoadMainScene("main");
        harness.engine().time().SetTimeScale(c.time_scale);
        auto* r = harness.world().CreateObject("r")->AddComponent<Runner>();
        Log_ lines;
        lines.h = &harness;
        counter = 0;
        r->StartRoutine(WaitOnce(&lines, c.wait));
        // Forty frames go well past the latest expected resume, at frame 30, so a second resume
        // would show up as an extra line.
        for (int i = 0; i < 40; ++i) {
            harness.Step();
            ++counter;
        }
        EXPECT_EQ(lines.lines, c.expected);
    }
}

Routine Child(Log_* log, bool wait) {
    log->Add("child");
    if (wait) co_await NextFrame();
    log->Add("child done");
}

Routine Parent(Log_* log, bool child_waits) {
    log->Add("parent");
    // Awaiting runs the child immediately inside the parent's segment; the parent goes on in the
    // same frame the child ends.
    co_await Child(log, child_waits);
    log->Add("parent done");
}

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndAChildWithoutWaitsCostsNoFrame) {
    runner->StartRoutine(Parent(&log, false));
    // There has been no Step yet: the whole chain ran inside StartRoutine.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0:parent", "0:child", "0:child done", "0:parent done"}));
    log.lines.clear();
    runner->StartRoutine(Parent(&log, true));
    h.Step();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0:parent", "0:child", "1:child done", "1:parent done"}));
    EXPECT_EQ(h.world().routines().liveCount(), 0u);
}

// Loops for ever, so its guard is released only when the frame is destroyed from outside.
Routine Guarded(int* live, Log_* log) {
    FrameGuard guard(live);
    for (;;) {
        co_await NextFrame();
        log->Add("tick");
    }
}

Routine GuardedChild(int* live, Log_* log) {
    FrameGuard guard(live);
    co_await Guarded(live, log);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndLeaveNoFrame) {
    int live = 0;
    runner->StartRoutine(GuardedChild(&live, &log));
    // One guard in the parent's frame and one in the awaited child's.
    EXPECT_EQ(live, 2);
    h.Step();
    // Disabling only the component stops nothing.
    runner->SetEnabled(false);
    h.Step();
    EXPECT_EQ(log.lines.size(), 2u);
    runner->object().SetActive(false);
    // Deactivation destroys the frames on the spot, without waiting for a Step. Activating the
    // object again does not bring them back, so the log stays at two ticks.
    EXPECT_EQ(live, 0);  // parent and the child it awaited
    runner->object().SetActive(true);
    h.Step();
    EXPECT_EQ(log.lines.size(), 2u);

    runner->StartRoutine(Guarded(&live, &log));
    EXPECT_EQ(live, 1);
    h.world().Destroy(&runner->object());
    EXPECT_EQ(live, 0);
    // A further frame after the destruction, to show that nothing still tries to resume for the
    // old owner.
    h.Step();
}

TEST_F(RoutineTest, StartingOnAnInactiveOwnerIsRefused) {
    ScopedLogCapture capture;
    runner->object().SetActive(false);
    int live = 0;
    const RoutineHandle handle = runner->StartRoutine(Guarded(&live, &log));
    EXPECT_FALSE(handle);
    // The body never began: had it run to its first wait, the guard would have left 1 here.
    EXPECT_EQ(live, 0);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 1u);
}

Routine StopsItself(Runner* self, RoutineHandle* handle, Log_* log, int* live) {
    FrameGuard guard(live);
    // This wait lets StartRoutine return and the test store the handle; before that, *handle would
    // still be the empty one.
    co_await NextFrame();
    log->Add("before stop");
    self->StopRoutine(*handle);
    log->Add("after stop");  // the segment finishes; the routine never resumes
    co_await NextFrame();
    log->Add("never");
}

TEST_F(RoutineTest, ARoutineStoppedFromItsOwnBodyNeverResumes) {
    int live = 0;
    RoutineHandle handle;
    handle = runner->StartRoutine(StopsItself(runner, &handle, &log, &live));
    h.Step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1:before stop", "1:after stop"}));
    // The frame cannot go while its own code is running, so it is destroyed after the segment
    // suspends. The guard confirms that it went.
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(h.world().routines().IsRunning(handle));
    runner->StopRoutine(handle);  // late stop: no-op
}

Routine Ticker(Log_* log, std::string name) {
    for (int i = 0; i < 2; ++i) {
        co_await NextFrame();
        log->Add(name);
    }
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAndRoutinesStartedDuringThePhaseWaitAFrame) {
    runner->StartRoutine(Ticker(&log, "a"));
    // The delayed call takes its place between a and b in the start order. It starts c during
    // frame 1, and c then reaches its own NextFrame, so its two ticks fall in frames 2 and 3 while
    // a and b tick in 1 and 2.
    runner->Invoke(0.0, [&] {
        log.Add("invoke");
        runner->StartRoutine(Ticker(&log, "c"));
    });
    runner->StartRoutine(Ticker(&log, "b"));
    EXPECT_TRUE(log.lines.empty());  // Invoke(0) is never synchronous
    h.Step(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1:a", "1:invoke", "1:b", "2:a", "2:b", "2:c", "3:c"}));
}

TEST_F(RoutineTest, DelayedCallsFollowTheirPolicy) {
    int cancel_on_disable = 0;
    int keep = 0;
    runner->Invoke(0.1, [&] { ++cancel_on_disable; });
    runner->Invoke(
        0.1, [&] { ++keep; }, InvokePolicy::KeepWhenDisabled);
    const RoutineHandle late = runner->Invoke(0.05, [] {});
    runner->object().SetActive(false);
    // Ten frames are about 0.167 s, past both delays. The default policy dropped its calls on
    // deactivation; only the KeepWhenDisabled one is left to fire.
    h.Step(10);
    EXPECT_EQ(cancel_on_disable, 0);
    EXPECT_EQ(keep, 1);
    runner->CancelInvoke(late);  // already gone: no-op

    runner->object().SetActive(true);
    const RoutineHandle cancelled = runner->Invoke(0.0, [&] { ++cancel_on_disable; });
    // Cancelled before any Step, so even a zero delay leaves time to withdraw the call.
    runner->CancelInvoke(cancelled);
    h.Step(2);
    EXPECT_EQ(cancel_on_disable, 0);
}

Routine Throws(Log_* log) {
    // Waiting first moves the throw into Step; otherwise it would happen inside StartRoutine.
    co_await NextFrame();
    log->Add("throwing");
    throw std::runtime_error("routine failure");
}

TEST(RoutineErrors, AThrowingRoutineIsLoggedAndStoppedUnlessFailFast) {
    ScopedLogCapture capture;
    Harness::Config config;
    config.fail_fast = false;
    Harness h(config);
    h.scenes().RegisterScene("main", [](World&, Scene&) {});
    h.scenes().LoadMainScene("main");
    auto* r = h.world().CreateObject("r")->AddComponent<Runner>();
    Log_ log;
    log.h = &h;
    r->StartRoutine(Throws(&log));
    // Without fail-fast, Step returns normally and the exception survives only as a log entry.
    // Once the flag is set below, the same routine's exception leaves Step itself.
    h.Step(2);
    EXPECT_TRUE(capture.sink().Contains("routine failure"));
    EXPECT_EQ(h.world().routines().liveCount(), 0u);

    h.world().SetFailFast(true);
    r->StartRoutine(Throws(&log));
    EXPECT_THROW(h.Step(), std::runtime_error);
}

// The operation is passed by value, yet this copy reports the outcome afterwards, so copies share
// one state.
Routine AwaitOp(Log_* log, AsyncOp op) {
    co_await op;
    log->Add(op.failed() ? "op failed" : "op done");
}

TEST_F(RoutineTest, AnOperationWaitResumesTheFrameAfterItCompletes) {
    h.scenes().RegisterScene("sub", [](World&, Scene&) {});
    runner->StartRoutine(AwaitOp(&log, h.scenes().LoadSceneAsync("sub")));
    // This operation has already finished, so awaiting it costs no frame and its line comes first,
    // though it was started second.
    runner->StartRoutine(AwaitOp(&log, AsyncOp::Failed("refused")));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0:op failed"}));
    h.Step(2);
    // Loaded in the scene phase of frame 1, after the routine phase: resumed in frame 2.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"0:op failed", "2:op done"}));
}

}  // namespace
}  // namespace engine
