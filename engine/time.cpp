/*
 * Moves the scaled and unscaled clocks by one frame.
 */
#include "engine/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Time::Advance(double raw_delta) {
    if (!std::isfinite(raw_delta) || raw_delta < 0.0) raw_delta = 0.0;
    unscaled_delta_time_ = std::min(raw_delta, kMaxDelta);
    // Clamped before scaling: 0.4 raw at scale 0.5 adds 0.125.
    delta_time_ = unscaled_delta_time_ * time_scale_;
    unscaled_time_ += unscaled_delta_time_;
    time_ += delta_time_;
}

}  // namespace engine
