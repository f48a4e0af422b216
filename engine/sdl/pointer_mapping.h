#pragma once

#include "engine/base/math.h"

namespace engine::sdl {

// A window position in points (origin top-left, y down) to drawable pixels with the engine's
// bottom-left origin: scaled by drawable ÷ window size (HiDPI) and flipped.
inline Vector2 PointerFromWindow(float x, float y, int window_width, int window_height, int drawable_width,
                                 int drawable_height) {
    const float sx = window_width > 0 ? static_cast<float>(drawable_width) / static_cast<float>(window_width) : 1.f;
    const float sy = window_height > 0 ? static_cast<float>(drawable_height) / static_cast<float>(window_height) : 1.f;
    return {x * sx, static_cast<float>(drawable_height) - y * sy};
}

}  // namespace engine::sdl
