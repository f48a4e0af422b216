/*
 * Works out how much shorter each step of a fanned pile must be for the pile to fit; Calc takes
 * the distance that Room measures, in the same design pixels, and keeps no state between calls.
 */
#include "table/shrink_to_fit.h"

#include <algorithm>
#include <array>

namespace Client::Object {

float ShrinkToFit::Room(float real_extent, float pile_screen_coord, float size_on_axis) {
    return real_extent / 2.f + pile_screen_coord + size_on_axis / 2.f;
}

bool ShrinkToFit::Calc(FanLayout& layout, float size_on_axis, float room) {
    const Offsets prior{layout.close_offset, layout.disable_offset, layout.open_offset};
    const int n = layout.count;
    float over = size_on_axis + layout.AddByIndex(n - 1) - room;
    // Stays zero for a pile that fits, which undoes earlier reductions.
    Offsets next{};
    if (over > 0.f && n > 0) {
        const int last = n - 1;
        // A start index can equal the count when no card qualifies, so it is clamped to the last
        // card.
        const std::array<int, 3> end{std::min(layout.opened_start, last), std::min(layout.enable_start, last), last};
        const std::array<int, 3> start{0, end[0], end[1]};
        std::array<float, 3> share{};
        for (size_t k = 0; k < 3; ++k) {
            const int s = start[k];
            const int e = end[k];
            if (e <= s || over <= 0.f) continue;
            const float steps = static_cast<float>(e - s);
            // With 4 steps naturally 15 long, give is 60 - 40 = 20; an overrun of 30 takes all of
            // it, 5 a step, and leaves 10 for the next segment.
            const float give = layout.AddByIndex(e) - layout.AddByIndex(s) - kMinStep * steps;
            if (give <= 0.f) continue;
            if (over < give) {
                share[k] = over / steps;
                over = 0.f;
            } else {
                share[k] = give / steps;
                over -= give;
            }
        }
        next = {share[0], share[1], share[2]};
    }
    layout.close_offset = next.close;
    layout.disable_offset = next.disable;
    layout.open_offset = next.open;
    return !(next == prior);
}

}  // namespace Client::Object
