/*
 * Computes where each pile of a group sits and which sorting order it gets, from the layout's
 * fields and the arguments alone.
 */
#include "table/group_layout.h"

namespace Client::Object {

engine::Vector3 GroupLayout::SlotPositionByIndex(int index, int count) const {
    const bool horizontal = axis == SlotGroupAxis::Horizontal;
    const float unit = (horizontal ? slot_size.x : slot_size.y) + interval;
    const float i = static_cast<float>(index);
    const float k = static_cast<float>(count);
    float v = 0.f;
    // With 3 piles and a unit of 100, Left gives -200, -100, 0, Center gives -100, 0, 100 and
    // Right gives 0, 100, 200.
    switch (alignment) {
        case SlotGroupAlignment::Left: v = unit * (i - (k - 1.f)); break;
        case SlotGroupAlignment::Center: v = unit * (i - (k * 0.5f - 0.5f)); break;
        case SlotGroupAlignment::Right: v = unit * i; break;
    }
    engine::Vector3 p{horizontal ? v : 0.f, horizontal ? 0.f : v, 0.f};
    // Left mode mirrors x alone, so in a row it cancels out with reverse.
    if (enable_left_mode && left_mode) p.x = -p.x;
    if (reverse) p = -p;
    const float ppu = pixels_per_unit > 0.f ? pixels_per_unit : 1.f;
    return {p.x / ppu, p.y / ppu, 0.f};
}

int GroupLayout::SlotOrderByIndex(int start_order, bool ascending, int index) {
    return ascending ? start_order * (index + 1) : start_order;
}

}  // namespace Client::Object
