#pragma once

#include <optional>
#include <string_view>

#include "engine/base/math.h"
#include "engine/tween_path.h"

namespace Client::Data::Definition {
class CardAnimationData;
}

namespace Client::Object {

// The flight of the win animation, as the selected card-animation theme gives it: the path
// object's world position, the path itself and the face fade.
struct CardWinPath {
    engine::Vector3 start{};
    engine::PathDescription path;
    // Seconds after the flight starts at which the fade begins, and its length.
    float fade_start_time = 0.f;
    float fade_time = 0.f;

    // The path template of a card-animation row, with the row's fade. A template is JSON:
    //   {"start": [x, y, z], "path": {"waypoints": [[x, y, z], ...], "duration": 1.2, ...}}
    // None (logged) when the template is missing or malformed; the cards then stay put.
    static std::optional<CardWinPath> Load(const Data::Definition::CardAnimationData& row);
    static std::optional<CardWinPath> FromJsonText(std::string_view text, std::string_view origin);
};

}  // namespace Client::Object
