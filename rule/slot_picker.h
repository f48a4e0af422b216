#pragma once

#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Object {
class Slot;
class SlotObject;
}  // namespace Client::Object

namespace Client::Rule {

// Holds the pile under the finger from touch-down and judges the lift: on the same pile less than
// 15 screen pixels from the down point it is a tap on the pile; otherwise, over a pile while the
// drag controller holds a key card, it is a drop of that card there.
class SlotPicker : public engine::Singleton<SlotPicker> {
public:
    static constexpr const char* kTypeName = "Client::Rule::SlotPicker";
    // Straight-line screen pixels; exactly this far is no longer a tap.
    static constexpr float kTapDistance = 15.f;

    // Forgets the held pile when already initialised.
    void Init();
    void UnInit();
    void ReInit();

    void InputTouchDown();
    void InputTouchUp();
    // A touch lost without a lift: the held pile is forgotten and nothing is raised.
    void InputTouchCancel();
    void MoveFrame() {}

    // The pile of the held pile object, or null.
    Object::Slot* selectedSlot() const;
    bool isInited() const { return inited_; }

private:
    bool inited_ = false;
    engine::Ref<Object::SlotObject> selected_slot_object_;
    engine::Vector3 mouse_pos_{};
};

}  // namespace Client::Rule
