/*
 * Checks the generator from both sides: exact outputs for a fixed seed, and properties that must
 * hold over many draws. Each test owns a locally seeded generator, so a failure repeats
 * identically; the last one uses the process-wide instance and reseeds it before reading. Loops
 * use ASSERT to stop at the first bad draw, and sets count distinct results afterwards.
 */
#include "engine/random.h"

#include <climits>
#include <set>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Random, SequenceIsFixedBySeed) {
    // Pins the algorithm (xoshiro256** seeded through splitmix64): saved seeds must replay.
    Random random(42);
    EXPECT_EQ(random.NextU64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(random.NextU64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(random.NextU64(), 0xae17533239e499a1ull);

    // Different seeds, then the same one: after 100 draws from a and none from c, equal output
    // shows Seed discards all earlier state.
    Random a(7), b(7), c(8);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    a.Seed(7);
    c.Seed(7);
    EXPECT_EQ(a.NextU64(), c.NextU64());
}

TEST(Random, IntRangeExcludesTheMaximum) {
    struct Case {
        int min, max;
    };
    // {0, 1}, {5, 6} and {-10, -9} allow a single value. INT_MIN to INT_MAX is 4294967295 wide,
    // which does not fit in an int.
    const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 6}, {0, 52}, {INT_MIN, INT_MAX}, {-10, -9}};
    Random random(1);
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
}

TEST(Random, IntRangeReachesEveryValue) {
    Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(random.Range(-2, 8));
    // The maximum 8 is excluded, leaving -2 to 7, ten values.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(*seen.begin(), -2);
    EXPECT_EQ(*seen.rbegin(), 7);
}

TEST(Random, EmptyOrReversedRangeGivesTheMinimum) {
    Random random(5);
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(3.f, -1.f), 3.f);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
    Random random(11);
    // Both start outside the range on the far side, so the first draw replaces them.
    float low = 10.f, high = -10.f;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(-2.f, 2.f);
        ASSERT_GE(v, -2.f);
        ASSERT_LE(v, 2.f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -1.9f);
    EXPECT_GT(high, 1.9f);
}

// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b.
bool IsUuidV4(const std::string& id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (id[i] == '-')) return false;
        if (!dash && std::string_view("0123456789abcdef").find(id[i]) == std::string_view::npos) return false;
    }
    // Index 14 opens the third group (version) and index 19 the fourth (variant).
    return id[14] == '4' && std::string_view("89ab").find(id[19]) != std::string_view::npos;
}

TEST(Random, UuidsAreVersionFourAndDistinct) {
    Random random(13);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = random.NewUuid();
        ASSERT_TRUE(IsUuidV4(id)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Random, HandlesAreNeverNullAndDistinct) {
    Random random(17);
    std::set<Handle128> seen;
    for (int i = 0; i < 1000; ++i) {
        const Handle128 h = random.NewHandle();
        ASSERT_FALSE(h.IsNull());
        seen.insert(h);
    }
    EXPECT_EQ(seen.size(), 1000u);
    EXPECT_TRUE(Handle128{}.IsNull());
    // The first field prints first, each padded to 16 digits.
    EXPECT_EQ((Handle128{0x1, 0xab}.ToString()), "000000000000000100000000000000ab");
}

TEST(Random, SharedGeneratorCanBeReseeded) {
    Random::Shared().Seed(99);
    const uint64_t first = Random::Shared().NextU64();
    Random::Shared().Seed(99);
    EXPECT_EQ(Random::Shared().NextU64(), first);
}

}  // namespace
}  // namespace engine
