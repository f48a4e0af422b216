/*
 * Checks the arithmetic that turns a slot's index into a place and a drawing order. One table
 * pairs layouts with expected positions, the other compares runs of base orders. Both work on
 * plain values, so no scene or fixture is set up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "table/group_layout.h"

namespace Client::Object {
namespace {

struct GroupCase {
    const char* name;
    GroupLayout layout;
    int count;
    int index;
    engine::Vector3 expected;
};

GroupLayout Row(SlotGroupAlignment alignment) {
    GroupLayout l;
    l.alignment = alignment;
    l.slot_size = {100.f, 140.f};
    l.interval = 10.f;
    return l;
}

TEST(GroupLayoutTest, PositionsByAxisAlignmentAndHand) {
    GroupLayout left_mode = Row(SlotGroupAlignment::Left);
    left_mode.left_mode = true;
    GroupLayout left_mode_off = left_mode;
    left_mode_off.enable_left_mode = false;
    GroupLayout column;
    column.axis = SlotGroupAxis::Vertical;
    column.alignment = SlotGroupAlignment::Center;
    column.slot_size = {80.f, 111.f};
    // The negative interval makes slots overlap: 111 - 81 leaves a step of 30 px, so eight centred
    // slots run from -3.5 × 0.3 = -1.05 to 1.05.
    column.interval = -81.f;
    GroupLayout reversed = Row(SlotGroupAlignment::Right);
    reversed.axis = SlotGroupAxis::Vertical;
    reversed.reverse = true;
    // Left mode is set to show that it leaves a column alone: index 3 sits at 3 × 1.5 = 4.5, and
    // only reverse turns the sign.
    reversed.left_mode = true;

    // Positions are in units of 100 px, so a row steps by (100 + 10) / 100 = 1.1 and ten slots
    // span 9.9.
    const std::vector<GroupCase> cases{
        {"left first", Row(SlotGroupAlignment::Left), 10, 0, {-9.9f, 0, 0}},
        {"left last", Row(SlotGroupAlignment::Left), 10, 9, {0, 0, 0}},
        {"centre first", Row(SlotGroupAlignment::Center), 10, 0, {-4.95f, 0, 0}},
        {"centre last", Row(SlotGroupAlignment::Center), 10, 9, {4.95f, 0, 0}},
        {"right first", Row(SlotGroupAlignment::Right), 10, 0, {0, 0, 0}},
        {"right last", Row(SlotGroupAlignment::Right), 10, 9, {9.9f, 0, 0}},
        {"left mode mirrors", left_mode, 10, 0, {9.9f, 0, 0}},
        {"left mode not enabled", left_mode_off, 10, 0, {-9.9f, 0, 0}},
        {"column centre 0", column, 8, 0, {0, -1.05f, 0}},
        {"column centre 7", column, 8, 7, {0, 1.05f, 0}},
        {"column reversed", reversed, 8, 3, {0, -4.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = c.layout.SlotPositionByIndex(c.index, c.count);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5);
        EXPECT_EQ(p.z, 0.f);
    }
}

TEST(GroupLayoutTest, BaseOrders) {
    struct Case {
        int start;
        bool ascending;
        std::vector<int> expected;
    };
    // Ascending orders are start × (index + 1), so index 4 from 200 gives 1000; otherwise the
    // start value is used unchanged.
    const std::vector<Case> cases{
        {200, true, {200, 400, 600, 800, 1000}},
        {200, true, {200, 400, 600, 800, 1000, 1200, 1400, 1600}},
        {100, false, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
    };
    for (const auto& c : cases) {
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(GroupLayout::SlotOrderByIndex(c.start, c.ascending, static_cast<int>(i)), c.expected[i]);
        }
    }
}

}  // namespace
}  // namespace Client::Object
