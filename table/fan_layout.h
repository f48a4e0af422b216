#pragma once

#include "engine/base/math.h"

namespace Client::Object {

enum class SlotAxis { Horizontal = 0, Vertical = 1 };
enum class SlotAlignment { None = 0, Left = 1, Center = 2, Right = 3 };

// clamp(x, lo, hi) with an empty range (hi < lo) counting as lo.
int ClampSteps(int x, int lo, int hi);

// Where each card of a pile sits. Intervals, sizes and offsets are design pixels; positions are
// world units. Index 0 is the bottom card; oS and eS are the counts of cards below the first
// face-up card and below the first face-up enabled card (n when there is none).
struct FanLayout {
    SlotAxis axis = SlotAxis::Horizontal;
    SlotAlignment alignment = SlotAlignment::Left;
    bool reverse = false;
    engine::Vector2 close_interval{};
    engine::Vector2 open_interval{};
    float close_offset = 0.f;
    float disable_offset = 0.f;
    float open_offset = 0.f;
    int visible_count = -1;
    int count = 0;
    int opened_start = 0;
    int enable_start = 0;
    float pixels_per_unit = 100.f;

    // Unshrunk distance from the bottom card to card `index` along the fan axis; add(-1) = -C.
    float AddWidthByIndex(int index) const;
    float AddHeightByIndex(int index) const;
    float AddByIndex(int index) const;
    // The card's place relative to the pile, world units.
    engine::Vector3 LocalPositionByIndex(int index) const;

private:
    float FanRight(int index, float close, float open, bool shrink) const;
    float FanLeft(int index, float close, float open) const;
};

}  // namespace Client::Object
