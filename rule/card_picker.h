#pragma once

#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Object {
class Card;
class CardObject;
}  // namespace Client::Object

namespace Client::Rule {

// Holds the card under the finger from touch-down and settles the touch in its ticks: a pointer
// more than 30 screen pixels from the down point makes a drag (drag-begin once, then drag-stay
// every tick, even back near the start); the first tick after the lift raises drag-end for a
// drag, else select. A touch-down is ignored while a held touch is not yet settled.
class CardPicker : public engine::Singleton<CardPicker> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardPicker";
    // Straight-line screen pixels; exactly this far is still a tap.
    static constexpr float kDragDistance = 30.f;

    // Forgets a held touch when already initialised.
    void Init();
    void UnInit();
    void ReInit();

    void InputTouchDown();
    // Only clears the down flag: the lift is settled at the next tick.
    void InputTouchUp();
    // A touch lost without a lift (focus loss, pause): a drag still ends with drag-end at the
    // next tick, a tap raises nothing.
    void InputTouchCancel();
    void MoveFrame();

    // The card of the held card object, or null.
    Object::Card* selectedCard() const;
    bool isInited() const { return inited_; }
    bool isDown() const { return down_; }
    bool isDrag() const { return drag_; }

private:
    void Forget();

    bool inited_ = false;
    bool down_ = false;
    bool drag_ = false;
    engine::Vector3 mouse_pos_{};
    engine::Ref<Object::CardObject> selected_card_object_;
    bool cancelled_ = false;
};

}  // namespace Client::Rule
