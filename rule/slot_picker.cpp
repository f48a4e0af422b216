/*
 * Tells a tap on a pile from a card dropped on one by comparing touch-down with lift. Touch-down
 * stores the pile and the screen point; the lift picks again under the finger and calls OnSelect,
 * OnDrop or nothing.
 */
#include "rule/slot_picker.h"

#include "engine/object.h"
#include "rule/card_drag_controller.h"
#include "rule/table_pointer.h"
#include "table/card.h"
#include "table/slot_object.h"

namespace Client::Rule {

void SlotPicker::Init() {
    if (inited_) selected_slot_object_.Reset();
    inited_ = true;
}

void SlotPicker::UnInit() {
    selected_slot_object_.Reset();
    inited_ = false;
}

void SlotPicker::ReInit() {
    selected_slot_object_.Reset();
    inited_ = true;
}

void SlotPicker::InputTouchDown() {
    const engine::Vector3 position = TablePointer::ScreenPosition();
    Object::SlotObject* slot = TablePointer::PickSlot(object().world(), position);
    // Stored even when null, so a touch on empty table replaces the earlier pile and the next lift
    // cannot count as a tap.
    selected_slot_object_ = slot;
    if (slot) mouse_pos_ = position;
}

void SlotPicker::InputTouchUp() {
    const engine::Vector3 position = TablePointer::ScreenPosition();
    Object::SlotObject* slot = TablePointer::PickSlot(object().world(), position);
    if (!slot) {
        selected_slot_object_.Reset();
        return;
    }
    if (slot == selected_slot_object_.get() && engine::Vector3::Distance(position, mouse_pos_) < kTapDistance) {
        // Let go before OnSelect runs, so code called from there finds selectedSlot() null.
        selected_slot_object_.Reset();
        slot->OnSelect();
        return;
    }
    const CardDragController* drag = CardDragController::instance();
    if (!drag) return;
    if (Object::Card* key = drag->keyCard()) slot->OnDrop(key);
}

void SlotPicker::InputTouchCancel() { selected_slot_object_.Reset(); }

Object::Slot* SlotPicker::selectedSlot() const {
    const Object::SlotObject* slot = selected_slot_object_.get();
    return slot ? slot->owner() : nullptr;
}

}  // namespace Client::Rule
