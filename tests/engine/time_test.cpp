/*
 * Checks the frame clock by feeding it hand-written deltas, one BeginFrame and Advance pair per
 * frame, and comparing its totals with sums worked out by hand. A second test swaps in a fake
 * realtime source.
 */
#include "engine/time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct TimeCase {
    const char* name;
    double scale;
    std::vector<double> deltas;
    double time;
    double unscaled;
    double last_delta;
};

TEST(Time, DeltasAreClampedAndScaled) {
    // In the hitch case the 3.0 s delta counts as 0.25, so the total is 0.1 + 0.25 = 0.35. Half
    // speed halves time and last delta but leaves unscaled time at 0.2.
    const std::vector<TimeCase> cases = {
        {"fixed 1/60", 1.0, {1 / 60.0, 1 / 60.0, 1 / 60.0}, 0.05, 0.05, 1 / 60.0},
        {"irregular script", 1.0, {0.01, 0.05, 0.002}, 0.062, 0.062, 0.002},
        {"clamped hitch", 1.0, {0.1, 3.0}, 0.35, 0.35, 0.25},
        {"half speed", 0.5, {0.1, 0.1}, 0.1, 0.2, 0.05},
        {"negative and NaN count as zero", 1.0, {-1.0, std::nan("")}, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Time t;
        t.SetTimeScale(c.scale);
        for (double d : c.deltas) {
            t.BeginFrame();
            t.Advance(d);
        }
        EXPECT_NEAR(t.time(), c.time, 1e-12);
        EXPECT_NEAR(t.unscaledTime(), c.unscaled, 1e-12);
        EXPECT_NEAR(t.deltaTime(), c.last_delta, 1e-12);
        EXPECT_EQ(t.frameCount(), c.deltas.size());
    }
}

TEST(Time, RealtimeComesFromItsSourceAndTargetRateDefaultsTo60) {
    Time t;
    EXPECT_EQ(t.targetFrameRate(), 60);
    double now = 12.5;
    t.SetRealtimeSource([&] { return now; });
    // A scale of zero freezes game time, while realtime still reports what the source returns.
    t.SetTimeScale(0.0);
    t.Advance(0.1);
    EXPECT_EQ(t.time(), 0.0);
    EXPECT_EQ(t.realtimeSinceStartup(), 12.5);
}

}  // namespace
}  // namespace engine
