/*
 * Tests the time-based helpers, the easing curves and the Pair type. The delayed calls of
 * InvokerManager run inside a world stepped by hand and follow scaled game time. StopWatch is fed
 * seconds directly, or takes the frame time itself and then ignores the time scale. The curve and
 * pair tests are plain calculations without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/base/ease_in_out.h"
#include "core/base/invoker_manager.h"
#include "core/base/pair.h"
#include "core/base/stop_watch.h"
#include "engine/world.h"

namespace Client::Base {
namespace {

class InvokerTest : public ::testing::Test {
protected:
    InvokerTest() : scene(world.CreateScene("main")) {
        invoker = world.CreateObjectIn(scene, "InvokerManager")->AddComponent<InvokerManager>();
    }
    // Runs one full frame of 0.1 s by default, so ten steps are one second of real time.
    void Step(double dt = 0.1) {
        world.time().BeginFrame();
        world.time().Advance(dt);
        world.RunStartPhase();
        world.RunUpdatePhase();
        world.RunRoutinePhase();
        world.FreeDestroyed();
    }

    engine::World world;
    engine::Scene& scene;
    InvokerManager* invoker = nullptr;
    std::vector<std::string> calls;
};

TEST_F(InvokerTest, ZeroDelayRunsInTheNextFrameNotInsideTheCall) {
    const auto handle = invoker->Invoke(0.f, [this] { calls.push_back("a"); });
    EXPECT_TRUE(calls.empty());
    // The handle counts as invoking from the call until the callback has run. After that the
    // manager forgets it and the count drops to 0.
    EXPECT_TRUE(invoker->IsInvoking(handle));
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    EXPECT_FALSE(invoker->IsInvoking(handle));
    EXPECT_EQ(invoker->invokingCount(), 0u);
}

TEST_F(InvokerTest, CancelBeforeTheTimeMeansNever) {
    const auto cancelled = invoker->Invoke(1.5f, [this] { calls.push_back("cancelled"); });
    const auto kept = invoker->Invoke(1.5f, [this] { calls.push_back("kept"); });
    // Equal delays still give distinct handles; otherwise cancelling one call would hit the other.
    EXPECT_NE(cancelled, kept);
    // Ten steps make 1.0 s, short of the 1.5 s delay, so the cancel comes in time. Ten more reach
    // 2.0 s, and only the kept call has run.
    for (int i = 0; i < 10; ++i) Step();
    invoker->CancelInvoke(cancelled);
    EXPECT_FALSE(invoker->IsInvoking(cancelled));
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
    // After the call: cancelling changes nothing, and the handle is forgotten.
    invoker->CancelInvoke(kept);
    EXPECT_EQ(calls, std::vector<std::string>{"kept"});
    EXPECT_EQ(invoker->invokingCount(), 0u);
    // A handle it never made does nothing.
    invoker->CancelInvoke(engine::Handle128{1, 2});
}

TEST_F(InvokerTest, CountsGameTime) {
    world.time().SetTimeScale(0.5);
    invoker->Invoke(1.0f, [this] { calls.push_back("a"); });
    for (int i = 0; i < 15; ++i) Step();  // 1.5 s real, 0.75 s game
    EXPECT_TRUE(calls.empty());
    // Now 2.5 s real and 1.25 s game time have passed, beyond the delay of 1.0.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST(StopWatchTest, CountsDownOnUnscaledTime) {
    StopWatch watch;
    // MoveFrame returns true when the watch has stopped, and a watch that was never started counts
    // as stopped.
    EXPECT_TRUE(watch.MoveFrame(1.f));
    EXPECT_FLOAT_EQ(watch.leftTimeRate(), 0.f);  // a new watch: 0, not NaN
    watch.Init(30.f);
    EXPECT_FLOAT_EQ(watch.leftTimeRate(), 1.f);
    for (int i = 0; i < 29; ++i) EXPECT_FALSE(watch.MoveFrame(1.f)) << i;
    EXPECT_FLOAT_EQ(watch.leftTime(), 1.f);
    // Takes 1.5 from the remaining 1.0. The overshoot is kept as -0.5 and not cut to zero, and the
    // next call leaves it there because a stopped watch no longer counts.
    EXPECT_TRUE(watch.MoveFrame(1.5f));
    EXPECT_TRUE(watch.MoveFrame(1.f));
    EXPECT_FLOAT_EQ(watch.leftTime(), -0.5f);
    // Goes back to the 30 s given to Init. Using 29 and then 1 brings the time to exactly 0, which
    // already counts as stopped.
    watch.Restart();
    EXPECT_FALSE(watch.MoveFrame(29.f));
    EXPECT_TRUE(watch.MoveFrame(1.f));
    watch.UnInit();
    EXPECT_TRUE(watch.isStoped());
    EXPECT_FLOAT_EQ(watch.leftTimeRate(), 0.f);
}

TEST(StopWatchTest, FrameTimeIgnoresTheTimeScale) {
    engine::World world;
    world.time().SetTimeScale(0.5);
    StopWatch watch;
    watch.Init(1.f);
    bool stopped = false;
    int frames = 0;
    // Ten frames of 0.1 s use up the one second. With the scale of 0.5 applied it would take about
    // twenty. The limit of 100 ends the loop if the watch never stops.
    while (!stopped && frames < 100) {
        world.time().BeginFrame();
        world.time().Advance(0.1);
        stopped = watch.MoveFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 10);
}

TEST(EaseInOutTest, EndpointsAndNamedValues) {
    using F = float (*)(float, float, float);
    // Curves that share the signature start, end, position. The start of 2 is deliberately not
    // zero, so a curve that forgets to add its start value fails; the printed index tells which
    // one.
    const F curves[] = {EaseInOut::linear,        EaseInOut::spring,         EaseInOut::easeInQuad,
                        EaseInOut::easeOutQuad,   EaseInOut::easeInOutQuad,  EaseInOut::easeInCubic,
                        EaseInOut::easeOutCubic,  EaseInOut::easeInOutCubic, EaseInOut::easeInQuart,
                        EaseInOut::easeOutQuart,  EaseInOut::easeInOutQuart, EaseInOut::easeInQuint,
                        EaseInOut::easeOutQuint,  EaseInOut::easeInOutQuint, EaseInOut::easeInSine,
                        EaseInOut::easeOutSine,   EaseInOut::easeInOutSine,  EaseInOut::easeInCirc,
                        EaseInOut::easeOutCirc,   EaseInOut::easeInOutCirc,  EaseInOut::easeInBounce,
                        EaseInOut::easeOutBounce, EaseInOut::easeInOutBounce, EaseInOut::easeInBack,
                        EaseInOut::easeOutBack,   EaseInOut::easeInOutBack,  EaseInOut::easeInElastic,
                        EaseInOut::easeOutElastic, EaseInOut::easeInOutElastic};
    for (size_t i = 0; i < std::size(curves); ++i) {
        EXPECT_NEAR(curves[i](2.f, 5.f, 0.f), 2.f, 1e-4f) << i;
        EXPECT_NEAR(curves[i](2.f, 5.f, 1.f), 5.f, 1e-4f) << i;
    }
    EXPECT_FLOAT_EQ(EaseInOut::easeOutBounce(0.f, 1.f, 1.f), 1.f);
    EXPECT_NEAR(EaseInOut::easeInOutElastic(0.f, 1.f, 0.5f), 0.5f, 1e-5f);
    // The shorter way round: 350 to 10 passes 360.
    EXPECT_NEAR(EaseInOut::clerp(350.f, 10.f, 0.5f), 360.f, 1e-4f);
    // Positions outside 0 to 1 are clamped: 2 gives the end value here, and -1 gives the start
    // value for spring.
    EXPECT_FLOAT_EQ(EaseInOut::linear(0.f, 10.f, 2.f), 10.f);
    EXPECT_FLOAT_EQ(EaseInOut::spring(0.f, 10.f, -1.f), 0.f);
    // Punch swings out and returns, so it is zero at both ends. It takes an amplitude and a
    // position, and so does not fit the table above.
    EXPECT_FLOAT_EQ(EaseInOut::punch(3.f, 0.f), 0.f);
    EXPECT_FLOAT_EQ(EaseInOut::punch(3.f, 1.f), 0.f);
}

TEST(PairTest, EqualityHashAndText) {
    const Pair<int, int> a(1, 2), b(1, 2), c(2, 1);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    using Hash = std::hash<Pair<int, int>>;
    EXPECT_EQ(Hash{}(a), Hash{}(b));
    EXPECT_EQ(a.ToString(), "(1, 2)");
    std::unordered_set<Pair<int, int>> set{a, b, c};
    // Pairs a and b fall together, while c stays apart because the order of the values matters.
    // This needs hash and equality to agree.
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace Client::Base
