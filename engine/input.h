#pragma once

#include <cstdint>

#include "engine/base/event.h"
#include "engine/base/math.h"

namespace engine {

// One pointer event in screen pixels, origin bottom-left, y up, z = 0. A wheel turn carries its
// notches in `scroll` (y > 0: away from the user) and leaves the press state alone.
struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel };
    Type type = Type::Move;
    Vector2 position;
    Vector2 scroll;
    // An Up sent because focus was lost or the app paused while pressed.
    bool cancelled = false;
};

// The single pointer (mouse left button and the first touch merge into it) and the back key.
// Events arrive in the pump phase, one by one in arrival order; each updates the state and is
// dispatched at once to onPointer (the UI hit test subscribes there). Edges are latched for the
// frame: a down, move and up in one frame leave wentDown and released both set.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Current();

    Vector2 pointerPosition() const { return position_; }
    bool pointerDown() const { return down_; }
    bool pointerWentDown() const { return went_down_; }
    bool pointerReleased() const { return released_; }
    bool backReleased() const { return back_released_; }

    // Stored for the game's settings; there is only ever one pointer.
    void SetMultiTouchEnabled(bool enabled) { multi_touch_ = enabled; }
    bool multiTouchEnabled() const { return multi_touch_; }

    Event<const PointerEvent&> onPointer;
    Event<> onBack;

    // Engine side: clear the edges at the start of the pump, then feed events.
    void BeginFrame();
    void Feed(const PointerEvent& event);
    void FeedBack();
    // Focus loss or pause: a press in progress ends with a cancelled release.
    void CancelPress();

private:
    Vector2 position_;
    bool down_ = false;
    bool went_down_ = false;
    bool released_ = false;
    bool back_released_ = false;
    bool multi_touch_ = false;
};

}  // namespace engine
