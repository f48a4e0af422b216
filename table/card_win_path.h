#pragma once

#include "engine/base/math.h"
#include "engine/tween_path.h"

namespace Client::Object {

// The flight of the win animation, as the selected card-animation theme gives it: the path
// object's world position, the path itself and the face fade.
struct CardWinPath {
    engine::Vector3 start{};
    engine::PathDescription path;
    // Seconds after the flight starts at which the fade begins, and its length.
    float fade_start_time = 0.f;
    float fade_time = 0.f;
};

}  // namespace Client::Object
