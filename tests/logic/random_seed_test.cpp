/*
 * Checks the random generator against fixed number sequences, since deals can be repeated only
 * while these stay the same. Init seeds the generator, after which Sample, Range and Next draw
 * from it; calling Init again with the same seed starts over. A zero seed is replaced by one made
 * from the clock.
 */
#include "logic/random_seed.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "logic_fixture.h"

namespace PJ::Test {
namespace {

std::vector<int> Samples(int seed, int n) {
    Base::RandomSeed r;
    r.Init(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Sample());
    return out;
}

TEST(RandomSeed, SubtractiveGoldens) {
    struct Case {
        int seed;
        std::vector<int> expected;
    };
    // A seed and its negative give the same sequence. INT_MIN has no positive counterpart in int
    // and shares the sequence of INT_MAX.
    const Case cases[] = {
        {1, {534011718, 237820880, 1002897798, 1657007234, 1412011072}},
        {12345, {143337951, 150666398, 1663795458, 1097663221, 1712597933}},
        {-12345, {143337951, 150666398, 1663795458, 1097663221, 1712597933}},
        {INT_MAX, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
        {INT_MIN, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
    };
    for (const Case& c : cases) EXPECT_EQ(Samples(c.seed, 5), c.expected) << c.seed;
}

TEST(RandomSeed, RangeAndDealDraws) {
    Base::RandomSeed r;
    r.Init(12345);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(r.Range(0, 104));
    EXPECT_EQ(got, (std::vector<int>{55, 38, 26, 5, 85, 66, 47, 84, 84, 7}));
    r.Init(12345);
    got.clear();
    // The range shrinks by one per draw, as when cards are taken from a deck. The first draw is 55
    // as before, but the second is 58 instead of 38, so a changed bound gives an unrelated number.
    for (int i = 0; i < 5; ++i) got.push_back(r.Range(0, 104 - i));
    EXPECT_EQ(got, (std::vector<int>{55, 58, 18, 69, 33}));
}

TEST(RandomSeed, ClassicCLibrarySequence) {
    Base::RandomSeed r;
    r.Init(1);
    std::vector<int> got;
    for (int i = 0; i < 10; ++i) got.push_back(r.Next());
    EXPECT_EQ(got, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(RandomSeed, TimeSeedWhenZero) {
    FixedClock clock;
    clock.frame = 0.0167;
    Base::RandomSeed r(&clock);
    clock.ms = 1700000000000;
    r.Init(0);
    // The low 32 bits of the time, read as signed, are -807049216; the frame time of 0.0167 s adds
    // 16 whole milliseconds. In the next case the bits read as -1, and -1 + 16 = 15.
    EXPECT_EQ(r.Seed(), -807049200);
    clock.ms = 0xFFFFFFFFLL;
    r.Init(0);
    EXPECT_EQ(r.Seed(), 15);
    r.Init(-5);
    EXPECT_EQ(r.Seed(), -5);
}

#ifdef NDEBUG
TEST(RandomSeed, EmptyRangeGivesMin) {
    Base::RandomSeed r;
    r.Init(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(7, 2), 7);
}
#endif

}  // namespace
}  // namespace PJ::Test
