/*
 * Checks where FanLayout puts the cards of a pile and how ShrinkToFit squeezes a pile that is too
 * long for its room. A layout splits its steps into face-down, disabled face-up and enabled
 * face-up segments; ShrinkToFit::Calc writes one offset per segment, which shortens that segment's
 * steps. Intervals, offsets and room are in pixels, while LocalPositionByIndex answers in units of
 * 100 pixels. Fixed tables give worked results, and a seeded random run checks the general rules
 * against a separately computed overflow.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "table/fan_layout.h"
#include "table/shrink_to_fit.h"

namespace Client::Object {
namespace {

// Cards below opened_start step by 20 px and those from it upward by 60 px; enable_start only
// splits the face-up part in two. An index equal to n means that no card qualifies. Reverse is not
// set here, so y grows with the index unless a test sets it.
FanLayout Column(int n, int opened_start, int enable_start) {
    FanLayout l;
    l.axis = SlotAxis::Vertical;
    l.alignment = SlotAlignment::Right;
    l.close_interval = {0.f, 20.f};
    l.open_interval = {0.f, 60.f};
    l.count = n;
    l.opened_start = opened_start;
    l.enable_start = enable_start;
    return l;
}

struct FanCase {
    const char* name;
    FanLayout layout;
    std::vector<engine::Vector3> expected;
};

TEST(FanLayoutTest, PositionsByAxisAndAlignment) {
    FanLayout right_reversed = Column(5, 3, 3);
    right_reversed.reverse = true;
    // With 3 of 5 cards visible, the lowest 5 - 3 = 2 cards stay at the origin with the first
    // visible one, and fanning begins at index 3.
    FanLayout visible = Column(5, 0, 0);
    visible.reverse = true;
    visible.visible_count = 3;
    FanLayout left = Column(5, 3, 3);
    left.alignment = SlotAlignment::Left;
    FanLayout horizontal = Column(3, 0, 0);
    horizontal.axis = SlotAxis::Horizontal;
    horizontal.open_interval = {30.f, 0.f};
    horizontal.close_offset = horizontal.disable_offset = horizontal.open_offset = 5.f;
    FanLayout centre = Column(4, 0, 0);
    centre.alignment = SlotAlignment::Center;
    FanLayout none = Column(4, 0, 0);
    none.alignment = SlotAlignment::None;
    none.reverse = true;

    const std::vector<FanCase> cases{
        {"vertical right reversed", right_reversed, {{0, 0, 0}, {0, -0.2f, 0}, {0, -0.4f, 0}, {0, -0.6f, 0}, {0, -1.2f, 0}}},
        {"visible count 3", visible, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, -0.6f, 0}, {0, -1.2f, 0}}},
        {"vertical left", left, {{0, -1.f, 0}, {0, -0.8f, 0}, {0, -0.6f, 0}, {0, -0.6f, 0}, {0, 0, 0}}},
        {"horizontal right ignores offsets", horizontal, {{0, 0, 0}, {0.3f, 0, 0}, {0.6f, 0, 0}}},
        {"centre", centre, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"none", none, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected list sets the number of checks, so a new case must list a position for each
        // card.
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const auto p = c.layout.LocalPositionByIndex(static_cast<int>(i));
            EXPECT_NEAR(p.x, c.expected[i].x, 1e-5) << "index " << i;
            EXPECT_NEAR(p.y, c.expected[i].y, 1e-5) << "index " << i;
            EXPECT_EQ(p.z, 0.f);
        }
    }
}

TEST(FanLayoutTest, AddsAndColliderReach) {
    FanLayout l = Column(5, 3, 3);
    l.reverse = true;
    EXPECT_FLOAT_EQ(l.AddHeightByIndex(-1), -20.f);
    // Three face-down steps and one face-up step lie below card 4: 3 × 20 + 60 = 120. Index -1 is
    // accepted too and goes one face-down step back.
    EXPECT_FLOAT_EQ(l.AddHeightByIndex(4), 120.f);
    EXPECT_FLOAT_EQ(l.AddWidthByIndex(4), 0.f);
    // Two steps past the top card: the tap and drop area's reach.
    EXPECT_NEAR(std::abs(l.LocalPositionByIndex(6).y), 2.4f, 1e-5);
}

TEST(FanLayoutTest, EmptyClampRangeCountsNoSteps) {
    EXPECT_EQ(ClampSteps(-1, 0, 5), 0);
    EXPECT_EQ(ClampSteps(7, 0, 5), 5);
    EXPECT_EQ(ClampSteps(3, 0, -2), 0);  // hi below lo
    // No face-up card: the enabled segment's range n-1-eS is empty, so its offset must not push
    // the top card the wrong way (an unguarded clamp would give -1 steps).
    FanLayout l = Column(3, 3, 3);
    l.open_offset = 50.f;
    // Two face-down steps of 20 px give 0.4 units.
    EXPECT_NEAR(l.LocalPositionByIndex(2).y, 0.4f, 1e-5);
}

// One pile and the offsets before and after Calc, listed as close, disable, open. The changed flag
// is Calc's return value, which tells whether any offset differs from its prior value, not whether
// the pile overflowed.
struct ShrinkCase {
    const char* name;
    int n, opened_start, enable_start;
    float room;
    ShrinkToFit::Offsets prior;
    ShrinkToFit::Offsets expected;
    bool changed;
};

TEST(ShrinkToFitTest, SharesBySegment) {
    // The numbers agree with half the view, plus the pile's 400, plus half a card: 640 + 400 + 90
    // = 1130.
    const float room_s1 = ShrinkToFit::Room(1280.f, 400.f, 180.f);
    EXPECT_FLOAT_EQ(room_s1, 1130.f);
    // Take 22 cards with 5 face down: 180 + 5 × 20 + 16 × 60 = 1240, which is 110 over. The
    // face-down steps give first, 5 × 10 = 50 down to the 10 px minimum, and the other 60 is
    // spread over 16 open steps as 3.75 each. With 8 cards and none enabled, 80 over less 30
    // leaves 50 for 4 disabled steps, 12.5 each.
    const std::vector<ShrinkCase> cases{
        {"fits, nothing to undo", 20, 5, 5, room_s1, {}, {}, false},
        {"fits, offsets cleared", 20, 5, 5, room_s1, {10, 0, 0}, {}, true},
        {"over equals give", 21, 5, 5, room_s1, {}, {10, 0, 0}, true},
        {"spills into the open segment", 22, 5, 5, room_s1, {}, {10, 0, 3.75f}, true},
        {"not enough to give", 14, 10, 10, 260.f, {}, {10, 0, 50}, true},
        {"every face-up card disabled", 8, 3, 8, 400.f, {}, {10, 12.5f, 0}, true},
        {"all face down", 6, 6, 6, 200.f, {}, {10, 0, 0}, true},
        {"same overflow again", 22, 5, 5, room_s1, {10, 0, 3.75f}, {10, 0, 3.75f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FanLayout l = Column(c.n, c.opened_start, c.enable_start);
        // Prior offsets go in before Calc to show that it works from natural lengths: the same
        // overflow must give the same offsets again, not shrink the pile further.
        l.close_offset = c.prior.close;
        l.disable_offset = c.prior.disable;
        l.open_offset = c.prior.open;
        EXPECT_EQ(ShrinkToFit::Calc(l, 180.f, c.room), c.changed);
        EXPECT_NEAR(l.close_offset, c.expected.close, 1e-4);
        EXPECT_NEAR(l.disable_offset, c.expected.disable, 1e-4);
        EXPECT_NEAR(l.open_offset, c.expected.open, 1e-4);
    }
}

TEST(ShrinkToFitTest, WidthUsesTheXAxis) {
    FanLayout l;
    l.axis = SlotAxis::Horizontal;
    l.alignment = SlotAlignment::Right;
    l.close_interval = {20.f, 0.f};
    l.open_interval = {60.f, 0.f};
    l.count = 22;
    l.opened_start = l.enable_start = 5;
    EXPECT_FLOAT_EQ(ShrinkToFit::Room(1280.f, 400.f, 180.f), 1130.f);
    // Same counts as the spilling column above, but with length only along x. Measuring y would
    // find just the card's 180 px, which fits, and Calc would return false.
    EXPECT_TRUE(ShrinkToFit::Calc(l, 180.f, 1130.f));
    EXPECT_NEAR(l.close_offset, 10.f, 1e-4);
    EXPECT_NEAR(l.open_offset, 3.75f, 1e-4);
}

TEST(ShrinkToFitTest, EmptyPileIsLeftAlone) {
    FanLayout l = Column(0, 0, 0);
    l.open_offset = 4.f;
    // A pile without cards still has its stale offset cleared, which counts as a change; the
    // second call finds nothing to clear.
    EXPECT_TRUE(ShrinkToFit::Calc(l, 180.f, 10.f));
    EXPECT_EQ(l.open_offset, 0.f);
    EXPECT_FALSE(ShrinkToFit::Calc(l, 180.f, 10.f));
}

// Random columns: each step stays between the minimum and its natural length; when the segments
// can give enough the top card's far edge lands on the view's edge, otherwise every step is 10 px.
TEST(ShrinkToFitTest, RandomColumnsFitOrBottomOut) {
    // The fixed seed lets a failing round be run again.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> count_dist(1, 40);
    std::uniform_real_distribution<float> interval_dist(10.f, 80.f);
    std::bernoulli_distribution coin(0.5);
    for (int round = 0; round < 500; ++round) {
        const int n = count_dist(rng);
        int opened_start = n;
        int enable_start = n;
        // Finds the first face-up card and the first one both face up and enabled. Flags down, up
        // but disabled, up and enabled give 1 and 2; with no match the index stays n.
        for (int i = 0; i < n; ++i) {
            const bool up = coin(rng);
            const bool enabled = coin(rng);
            if (up && opened_start == n) opened_start = i;
            if (up && enabled && enable_start == n) enable_start = i;
        }
        // Face-up cards sit above face-down ones in a real pile, but any flags must work.
        FanLayout l = Column(n, opened_start, std::max(enable_start, opened_start));
        l.close_interval.y = interval_dist(rng);
        l.open_interval.y = interval_dist(rng);
        const float size = 180.f;
        // Taken before Calc has set any offset, so this is the unshrunk length. The room is drawn
        // from one card's size up to 100 px beyond it, to cover piles that fit as well as piles
        // that don't.
        const float natural = size + l.AddHeightByIndex(n - 1);
        std::uniform_real_distribution<float> room_dist(size, natural + 100.f);
        const float room = room_dist(rng);
        ShrinkToFit::Calc(l, size, room);
        float total_give = 0.f;
        {
            FanLayout plain = l;
            plain.close_offset = plain.disable_offset = plain.open_offset = 0.f;
            const int last = n - 1;
            // There are only n - 1 steps between n cards, so segment ends stop at the last index.
            // If all cards are face down, the first segment takes every step and the other two are
            // empty and skipped.
            const int ends[3] = {std::min(plain.opened_start, last), std::min(plain.enable_start, last), last};
            const int starts[3] = {0, ends[0], ends[1]};
            for (int k = 0; k < 3; ++k) {
                if (ends[k] <= starts[k]) continue;
                // What a segment can yield is its natural length less 10 px per step: 5 steps of
                // 20 px give 100 - 50 = 50.
                const float give = plain.AddHeightByIndex(ends[k]) - plain.AddHeightByIndex(starts[k]) -
                                   ShrinkToFit::kMinStep * static_cast<float>(ends[k] - starts[k]);
                if (give > 0.f) total_give += give;
            }
        }
        const float over = natural - room;
        SCOPED_TRACE(testing::Message() << "round " << round << " n " << n << " oS " << l.opened_start
                                        << " eS " << l.enable_start << " over " << over);
        bool all_min = true;
        for (int i = 0; i + 1 < n; ++i) {
            const float step = l.LocalPositionByIndex(i + 1).y - l.LocalPositionByIndex(i).y;
            const float natural_step = (l.AddHeightByIndex(i + 1) - l.AddHeightByIndex(i)) / 100.f;
            EXPECT_LE(step, natural_step + 1e-5f);
            // 0.1 units is the 10 px minimum. Taking the smaller value keeps the check valid if
            // rounding puts a natural step just under it.
            EXPECT_GE(step, std::min(0.1f, natural_step) - 1e-5f);
            if (std::abs(step - 0.1f) > 1e-4f) all_min = false;
        }
        if (over <= 0.f) {
            EXPECT_EQ(l.close_offset + l.disable_offset + l.open_offset, 0.f);
        } else if (total_give >= over) {
            // Back to pixels: the top card's distance from the first card plus one card's size
            // must equal the room. The tolerance allows for rounding summed over up to 39 steps.
            const float extent = size + std::abs(l.LocalPositionByIndex(n - 1).y) * 100.f;
            EXPECT_NEAR(extent, room, 2e-2f);
        } else {
            EXPECT_TRUE(all_min);
        }
    }
}

}  // namespace
}  // namespace Client::Object
