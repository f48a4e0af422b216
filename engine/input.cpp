/*
 * Turns pointer and back events into state that can be polled and into calls to subscribers.
 * BeginFrame must run before a frame's events, or old edges linger. State is updated before each
 * raise, so handlers already see it.
 */
#include "engine/input.h"

namespace engine {

namespace {
Input* g_current = nullptr;
}

Input::Input() { g_current = this; }
Input::~Input() {
    // A later Input may have taken the slot and must keep it.
    if (g_current == this) g_current = nullptr;
}
Input* Input::Current() { return g_current; }

void Input::BeginFrame() {
    went_down_ = false;
    released_ = false;
    back_released_ = false;
}

void Input::Feed(const PointerEvent& event) {
    PointerEvent e = event;
    switch (event.type) {
        case PointerEvent::Type::Down:
            if (down_) return;  // the one pointer is already down
            down_ = true;
            went_down_ = true;
            break;
        case PointerEvent::Type::Move: break;
        case PointerEvent::Type::Wheel: break;
        case PointerEvent::Type::Up:
            // After CancelPress the real release ends here, so a press yields one Up.
            if (!down_) return;
            down_ = false;
            released_ = true;
            break;
    }
    position_ = event.position;
    onPointer.Raise(e);
}

void Input::FeedBack() {
    back_released_ = true;
    onBack.Raise();
}

void Input::CancelPress() {
    if (!down_) return;
    down_ = false;
    released_ = true;
    PointerEvent e;
    e.type = PointerEvent::Type::Up;
    e.position = position_;
    e.cancelled = true;
    onPointer.Raise(e);
}

}  // namespace engine
