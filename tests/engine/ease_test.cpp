/*
 * Checks the easing functions against a table of worked values, then their endpoints, the angle
 * and punch variants and the lookup by name. Most tests loop over the same table, so a new row is
 * at once checked for its value, its two ends and its name. The name tests separate the strict
 * parser, which returns no value for an unknown name, from the lookup that falls back to a
 * default.
 */
#include "engine/ease.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace engine {
namespace {

// The expected value is 2 + 4 * f(t), with f the curve from 0 to 1. InQuad at 0.25 gives 2 + 4 *
// 0.0625 = 2.25.
struct EaseCase {
    Ease ease;
    float t;
    float expected;  // from 2 to 6
};

// Expected values worked out from the curve formulas with start 2, end 6.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 3.f},         {Ease::Linear, 1.5f, 6.f},          {Ease::Linear, -1.f, 2.f},
    {Ease::InQuad, 0.25f, 2.25f},       {Ease::OutQuad, 0.25f, 3.75f},      {Ease::InOutQuad, 0.25f, 2.5f},
    {Ease::InOutQuad, 0.75f, 5.5f},     {Ease::InCubic, 0.5f, 2.5f},        {Ease::OutCubic, 0.25f, 4.3125f},
    {Ease::InOutCubic, 0.25f, 2.25f},   {Ease::InOutCubic, 0.75f, 5.75f},   {Ease::InQuart, 0.5f, 2.25f},
    {Ease::OutQuart, 0.25f, 4.734375f}, {Ease::InOutQuart, 0.75f, 5.875f},  {Ease::InQuint, 0.5f, 2.125f},
    {Ease::OutQuint, 0.5f, 5.875f},     {Ease::InOutQuint, 0.25f, 2.0625f}, {Ease::InOutQuint, 0.75f, 5.9375f},
    {Ease::InSine, 0.25f, 2.3044819f},  {Ease::OutSine, 1.f, 6.f},          {Ease::InOutSine, 0.25f, 2.5857864f},
    {Ease::InExpo, 1.f, 6.f},           {Ease::OutExpo, 0.25f, 5.2928932f}, {Ease::InOutExpo, 0.25f, 2.0625f},
    {Ease::InOutExpo, 0.75f, 5.9375f},  {Ease::InCirc, 1.f, 6.f},           {Ease::OutCirc, 0.25f, 4.6457513f},
    {Ease::InOutCirc, 0.5f, 4.f},       {Ease::OutBounce, 0.25f, 3.890625f}, {Ease::OutBounce, 0.75f, 5.890625f},
    {Ease::OutBounce, 1.f, 6.f},        {Ease::InBounce, 0.25f, 2.109375f}, {Ease::InOutBounce, 0.5f, 4.f},
    {Ease::InBack, 0.25f, 1.7434538f},  {Ease::OutBack, 0.75f, 6.2565463f}, {Ease::InOutBack, 0.5f, 4.f},
    {Ease::InElastic, 0.25f, 1.9779029f}, {Ease::InElastic, 0.75f, 2.3535534f}, {Ease::InElastic, 1.f, 6.f},
    {Ease::OutElastic, 0.25f, 5.6464466f}, {Ease::OutElastic, 0.f, 2.f},  {Ease::InOutElastic, 0.5f, 4.f},
    {Ease::InOutElastic, 1.f, 6.f},     {Ease::Spring, 0.25f, 4.6533468f},  {Ease::Spring, 0.75f, 5.9453806f},
    {Ease::Spring, 2.f, 6.f},
};

// Rows with t outside 0 to 1 expect the nearer endpoint: Linear gives 6 at 1.5 and 2 at -1. Back
// and elastic curves may leave the range between the endpoints, as InBack does with 1.743 at 0.25.
TEST(Ease, CurvesMatchTheirFormulas) {
    for (const auto& c : kCases) {
        EXPECT_NEAR(EvaluateEase(c.ease, 2.f, 6.f, c.t), c.expected, 1e-4f)
            << EaseName(c.ease) << " at t=" << c.t;
    }
}

TEST(Ease, NamedEdgeValues) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBounce, 0.f, 1.f, 1.f), 1.f);
    EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 0.f, 1.f, 0.5f), 0.5f, 1e-6f);
}

// From 350 to 10 the short way is +20, so halfway is 360, not wrapped to 0. From 10 to 350 it is
// -20, so halfway is 0. A difference of 90 is taken as it is.
TEST(Ease, ClerpTakesTheShorterWayRound) {
    EXPECT_NEAR(EvaluateEase(Ease::Clerp, 350.f, 10.f, 0.5f), 360.f, 1e-4f);
    EXPECT_NEAR(EvaluateEase(Ease::Clerp, 10.f, 350.f, 0.5f), 0.f, 1e-4f);
    EXPECT_NEAR(EvaluateEase(Ease::Clerp, 10.f, 100.f, 0.5f), 55.f, 1e-4f);
}

TEST(Ease, EveryCurveStartsAndEndsOnItsEndpoints) {
    for (const auto& c : kCases) {
        if (c.ease == Ease::Clerp) continue;
        // The tolerance is wider than in the value test because a plain exponential curve does not
        // quite reach its ends: 4 * 2^-10 is about 0.004 off.
        EXPECT_NEAR(EvaluateEase(c.ease, 2.f, 6.f, 0.f), 2.f, 1e-2f) << EaseName(c.ease);
        EXPECT_NEAR(EvaluateEase(c.ease, 2.f, 6.f, 1.f), 6.f, 1e-2f) << EaseName(c.ease);
    }
}

TEST(Ease, PunchIsZeroAtBothEnds) {
    EXPECT_EQ(EvaluatePunch(2.f, 0.f), 0.f);
    EXPECT_EQ(EvaluatePunch(2.f, 1.f), 0.f);
    EXPECT_NEAR(EvaluatePunch(2.f, 0.25f), -0.3061862f, 1e-5f);
    EXPECT_NEAR(EvaluatePunch(2.f, 0.75f), 0.f, 1e-4f);
}

TEST(Ease, NamesRoundTripAndAcceptTheLongForm) {
    for (const auto& c : kCases) EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
    // The prefix is optional and case does not matter, but the prefix alone names no curve.
    EXPECT_EQ(ParseEase("easeInOutQuart"), Ease::InOutQuart);
    EXPECT_EQ(ParseEase("linear"), Ease::Linear);
    EXPECT_EQ(ParseEase("OUTCUBIC"), Ease::OutCubic);
    EXPECT_FALSE(ParseEase("Wobble").has_value());
    EXPECT_FALSE(ParseEase("ease").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(Ease, DataNamesFallBackToTheDefault) {
    ScopedLogCapture capture;
    EXPECT_EQ(EaseByName("InOutQuart"), Ease::InOutQuart);
    // An empty name counts as not given and takes the default silently. Only an unknown name logs
    // a warning.
    EXPECT_EQ(EaseByName(""), Ease::OutQuad);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 0u);
    EXPECT_EQ(EaseByName("Wobble"), Ease::OutQuad);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 1u);
}

}  // namespace
}  // namespace engine
