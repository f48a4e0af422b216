/*
 * Checks that card animation times read from JSON respect the limit on staggered sequences.
 * Loading already enforces the bounds, so the tests examine the finished values and the warnings
 * logged on the way. A table of cases covers values on both sides of each limit, and a second test
 * loads the real resource file and expects silence.
 */
#include "core/data/card_seq_time_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace Client::Data {
namespace {

using engine::LogLevel;

// The last card of a staggered sequence starts within 0.9 s; a value past a bound is logged and replaced.
TEST(CardSeqTimeData, StaggerBoundsAreEnforced) {
    // Keys absent from the JSON leave an interval at 0 and the undo scale at 1, which is what the
    // table expects for them.
    struct Case {
        const char* name;
        const char* json;
        int replaced;
        float deploy, trash, open, undo;  // after the check; < 0: the largest interval within the bound
    };
    // The undo bound multiplies count, interval and scale. At half speed 25 x 0.07 x 0.5 = 0.875 s
    // holds. With scale 1.2, 25 x 0.0333 x 1.2 = 0.999 s breaks, but going back to 1 gives 0.8325
    // s and the interval survives. With 0.05 and scale 2, the reset still leaves 1.25 s, so the
    // interval is replaced as well and two warnings are due.
    const Case cases[] = {
        {"shipped values hold",
         R"({"cardDeckDeployIntervalTime":0.01667,"cardMoveTrashIntervalTime":0.05,"cardOpenIntervalTime":0.0333})", 0,
         0.01667f, 0.05f, 0.0333f, 1.f},
        {"deal just under 0.9 s holds", R"({"cardDeckDeployIntervalTime":0.01698})", 0, 0.01698f, 0.f, 0.f, 1.f},
        {"deal of 53 x 0.017 = 0.901 s", R"({"cardDeckDeployIntervalTime":0.017})", 1, -1.f, 0.f, 0.f, 1.f},
        {"run of 12 x 0.075 = 0.9 s is not under", R"({"cardMoveTrashIntervalTime":0.075})", 1, 0.f, -1.f, 0.f, 1.f},
        {"undone turn of 25 x 0.04 s", R"({"cardOpenIntervalTime":0.04})", 1, 0.f, 0.f, -1.f, 1.f},
        {"half-speed undo keeps a longer open interval", R"({"cardOpenIntervalTime":0.07,"undoTimeScale":0.5})", 0,
         0.f, 0.f, 0.07f, 0.5f},
        {"undo scale past 1 goes back to 1 first", R"({"cardOpenIntervalTime":0.0333,"undoTimeScale":1.2})", 1, 0.f,
         0.f, 0.0333f, 1.f},
        {"then the interval too if it still breaks", R"({"cardOpenIntervalTime":0.05,"undoTimeScale":2})", 2, 0.f,
         0.f, -1.f, 1.f},
        {"all three at once",
         R"({"cardDeckDeployIntervalTime":1,"cardMoveTrashIntervalTime":1,"cardOpenIntervalTime":1})", 3, -1.f, -1.f,
         -1.f, 1.f},
    };
    const auto expect_interval = [](float actual, float expected, int count) {
        if (expected >= 0.f) {
            EXPECT_FLOAT_EQ(actual, expected);
            return;
        }
        // A replaced interval must lie strictly under the limit, yet within 0.00001 s of it over
        // the whole sequence. The product is taken in double so that float rounding does not lift
        // it onto the limit.
        EXPECT_LT(count * static_cast<double>(actual), CardSeqTimeData::kMaxStaggerSeconds);
        EXPECT_GT(count * static_cast<double>(actual), CardSeqTimeData::kMaxStaggerSeconds - 1e-5);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedLogCapture capture;
        CardSeqTimeData data = CardSeqTimeData::FromJsonText(c.json);
        int logged = 0;  // one warning per value replaced
        for (const engine::LogLine& line : capture.sink().lines()) {
            // Keys missing from the JSON can log warnings of their own, so only lines with the
            // text of the bound check are counted.
            if (line.message.find("not under 0.9 s") != std::string::npos) {
                EXPECT_EQ(line.level, LogLevel::Warn);
                ++logged;
            }
        }
        EXPECT_EQ(logged, c.replaced);
        EXPECT_TRUE(data.BoundViolations().empty());
        expect_interval(data.cardDeckDeployIntervalTime, c.deploy, CardSeqTimeData::kDeployStaggers);
        expect_interval(data.cardMoveTrashIntervalTime, c.trash, CardSeqTimeData::kTrashStaggers);
        expect_interval(data.cardOpenIntervalTime, c.open, CardSeqTimeData::kUndoOpenStaggers);
        EXPECT_FLOAT_EQ(data.undoTimeScale, c.undo);
        // Running the check again changes nothing, since the replacement values themselves satisfy
        // every bound.
        EXPECT_EQ(data.EnforceBounds(), 0);  // a checked value stays as it is
    }
}

// The shipped file is read whole and within every bound: no line logged, nothing replaced.
TEST(CardSeqTimeData, ShippedFileLoadsClean) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    engine::ScopedLogCapture capture;
    const CardSeqTimeData times = CardSeqTimeData::Load();
    // Cleared straight after loading, because the resources object is local to this test.
    engine::Resources::SetCurrent(nullptr);
    EXPECT_TRUE(capture.sink().lines().empty());
    EXPECT_TRUE(times.BoundViolations().empty());
    EXPECT_GT(times.cardDeckDeployIntervalTime, 0.f);
    EXPECT_GT(times.cardMoveTime, 0.f);
    EXPECT_EQ(times.undoTimeScale, 1.f);
}

}  // namespace
}  // namespace Client::Data
