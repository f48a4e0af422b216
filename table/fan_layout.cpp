/*
 * Turns a card's index in a pile into an offset along one axis. LocalPositionByIndex picks the
 * axis and its intervals, runs the index through the right or left fan, flips the sign when asked
 * and converts pixels to world units. Nothing is cached, so count and the two start indexes must
 * match the pile at each call.
 */
#include "table/fan_layout.h"

#include <algorithm>

namespace Client::Object {

int ClampSteps(int x, int lo, int hi) {
    if (x < lo) return lo;
    // Raising hi to lo covers empty ranges: with 5 cards and none enabled, n - 1 - enable_start is
    // -1 and must give 0 steps.
    return std::min(x, std::max(lo, hi));
}

namespace {

// Index 5 with opened_start 3, close 10 and open 30 gives 3 * 10 + 2 * 30 = 90.
float Add(int index, int opened_start, float close, float open) {
    return close * static_cast<float>(std::min(index, opened_start)) +
           open * static_cast<float>(std::max(index - opened_start, 0));
}

}  // namespace

float FanLayout::AddWidthByIndex(int index) const {
    if (axis != SlotAxis::Horizontal) return 0.f;
    return Add(index, opened_start, close_interval.x, open_interval.x);
}

float FanLayout::AddHeightByIndex(int index) const {
    if (axis != SlotAxis::Vertical) return 0.f;
    return Add(index, opened_start, close_interval.y, open_interval.y);
}

float FanLayout::AddByIndex(int index) const {
    return axis == SlotAxis::Vertical ? AddHeightByIndex(index) : AddWidthByIndex(index);
}

float FanLayout::FanRight(int index, float close, float open, bool shrink) const {
    const int n = count;
    const int a = std::max(n, index + 1);
    const int b = std::min(n, visible_count);
    int i = index;
    // A negative visible_count turns the window off. With 10 cards and 3 visible, indexes 0 to 7
    // share place 0, and 8 and 9 take 1 and 2.
    if (b >= 0) i = std::max(i - a + b, 0);
    float v = Add(i, opened_start, close, open);
    if (shrink) {
        // The clamps split the i steps by card state: i 5 with opened_start 2, enable_start 4 and
        // n 6 takes 2 closed, 2 disabled and 1 open step.
        v -= close_offset * static_cast<float>(ClampSteps(i, 0, opened_start));
        v -= disable_offset * static_cast<float>(ClampSteps(i - opened_start, 0, enable_start - opened_start));
        v -= open_offset * static_cast<float>(ClampSteps(i - enable_start, 0, n - 1 - enable_start));
    }
    return v;
}

float FanLayout::FanLeft(int index, float close, float open) const {
    const int n = count;
    const int a = std::max(n, index + 1);
    const int b = std::min(n, visible_count);
    int i = index;
    // With 10 cards and 3 visible, indexes 0 to 7 all become 7, the lowest visible card.
    if (b >= 0) i = std::max(i, a - b);
    return close * static_cast<float>(std::min(0, i - opened_start + 1)) +
           open * static_cast<float>(std::max(opened_start - a + 1, i - a + 1));
}

engine::Vector3 FanLayout::LocalPositionByIndex(int index) const {
    engine::Vector3 p{};
    const bool vertical = axis == SlotAxis::Vertical;
    const float close = vertical ? close_interval.y : close_interval.x;
    const float open = vertical ? open_interval.y : open_interval.x;
    float v = 0.f;
    switch (alignment) {
        case SlotAlignment::Right:
            // The horizontal fan takes no shrink offsets.
            v = FanRight(index, close, open, vertical);
            break;
        case SlotAlignment::Left:
            v = FanLeft(index, close, open);
            break;
        case SlotAlignment::Center:
        case SlotAlignment::None:
            break;
    }
    if (vertical) {
        p.y = v;
    } else {
        p.x = v;
    }
    if (reverse) p = -p;
    // A zero or negative scale falls back to 1, which avoids dividing by zero.
    const float ppu = pixels_per_unit > 0.f ? pixels_per_unit : 1.f;
    return {p.x / ppu, p.y / ppu, 0.f};
}

}  // namespace Client::Object
