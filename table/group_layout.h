#pragma once

#include "engine/base/math.h"

namespace Client::Object {

enum class SlotGroupAxis { Horizontal = 0, Vertical = 1 };
enum class SlotGroupAlignment { Left = 0, Center = 1, Right = 2 };

// Places the piles of a group in a row or a column. Sizes and the gap are design pixels; the
// positions are world units relative to the layout's origin.
struct GroupLayout {
    SlotGroupAxis axis = SlotGroupAxis::Horizontal;
    SlotGroupAlignment alignment = SlotGroupAlignment::Left;
    bool reverse = false;
    engine::Vector2 slot_size{};
    float interval = 0.f;
    bool enable_left_mode = true;
    bool left_mode = false;
    float pixels_per_unit = 100.f;

    engine::Vector3 SlotPositionByIndex(int index, int count) const;
    // Start order × (index + 1) when ascending, else the start order.
    static int SlotOrderByIndex(int start_order, bool ascending, int index);
};

}  // namespace Client::Object
