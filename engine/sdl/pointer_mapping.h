#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/math.h"
#include "engine/input.h"

namespace engine::sdl {

// A window position in points (origin top-left, y down) to drawable pixels with the engine's
// bottom-left origin: scaled by drawable ÷ window size (HiDPI) and flipped.
inline Vector2 PointerFromWindow(float x, float y, int window_width, int window_height, int drawable_width,
                                 int drawable_height) {
    const float sx = window_width > 0 ? static_cast<float>(drawable_width) / static_cast<float>(window_width) : 1.f;
    const float sy = window_height > 0 ? static_cast<float>(drawable_height) / static_cast<float>(window_height) : 1.f;
    return {x * sx, static_cast<float>(drawable_height) - y * sy};
}

// A touch position, normalised 0..1 over the window (origin top-left), to drawable pixels with
// the engine's bottom-left origin.
inline Vector2 PointerFromTouch(float nx, float ny, int drawable_width, int drawable_height) {
    return {nx * static_cast<float>(drawable_width), static_cast<float>(drawable_height) * (1.f - ny)};
}

// Keeps the single pointer to one finger: the first finger down owns it until it lifts; every
// other finger is ignored meanwhile.
class FingerFilter {
public:
    // True when the finger's event should reach the pointer.
    bool Accept(PointerEvent::Type type, int64_t finger_id) {
        switch (type) {
            case PointerEvent::Type::Down:
                if (active_) return false;
                active_ = finger_id;
                return true;
            case PointerEvent::Type::Move: return active_ == finger_id;
            case PointerEvent::Type::Up:
                if (active_ != finger_id) return false;
                active_.reset();
                return true;
            case PointerEvent::Type::Wheel: return false;  // fingers have no wheel
        }
        return false;
    }
    bool holding() const { return active_.has_value(); }
    void Reset() { active_.reset(); }

private:
    std::optional<int64_t> active_;
};

}  // namespace engine::sdl
