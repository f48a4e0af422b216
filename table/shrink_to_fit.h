#pragma once

#include "table/fan_layout.h"

namespace Client::Object {

// Shrink-to-fit of a pile along its fan axis: takes per-card reductions off the face-down, the
// disabled and the enabled segments, in that order, until the top card's far edge meets the
// view's edge. Every step keeps at least 10 px (or its natural length when shorter).
class ShrinkToFit {
public:
    static constexpr float kMinStep = 10.f;

    struct Offsets {
        float close = 0.f;
        float disable = 0.f;
        float open = 0.f;
        bool operator==(const Offsets&) const = default;
    };

    // Distance in design pixels from the view's edge to the pile's near edge (the camera at the
    // origin, the fan running towards the negative axis).
    static float Room(float real_extent, float pile_screen_coord, float size_on_axis);

    // New offsets for `layout` given `room`; the layout's current offsets are only compared.
    // `size_on_axis` is the pile's size along its fan axis. Returns whether the offsets changed.
    static bool Calc(FanLayout& layout, float size_on_axis, float room);
};

}  // namespace Client::Object
