/*
 * Turns raw touch calls into drag and select callbacks on one card object. The touch calls only
 * record state, and MoveFrame reads it and raises the callbacks, so nothing reaches a card outside
 * a tick. A touch passes from held to optionally dragging to settled, and the held card is let go
 * only at settlement or by a reset.
 */
#include "rule/card_picker.h"

#include "engine/object.h"
#include "rule/table_pointer.h"
#include "table/card_object.h"

namespace Client::Rule {

void CardPicker::Init() {
    if (inited_) {
        Forget();
        down_ = false;
        drag_ = false;
    }
    inited_ = true;
}

void CardPicker::UnInit() {
    Forget();
    inited_ = false;
    down_ = false;
    drag_ = false;
}

void CardPicker::ReInit() {
    Forget();
    down_ = false;
    drag_ = false;
    inited_ = true;
}

void CardPicker::Forget() {
    selected_card_object_.Reset();
    cancelled_ = false;
}

void CardPicker::InputTouchDown() {
    // The test is on the held card and not on the down flag, so a quick second touch cannot
    // replace one that was lifted but not yet settled.
    if (selected_card_object_) return;
    const engine::Vector3 position = TablePointer::ScreenPosition();
    Object::CardObject* card = TablePointer::PickCard(object().world(), position);
    // A touch that hits no card leaves all state as it was, so the later lift finds nothing to
    // settle.
    if (!card) return;
    selected_card_object_ = card;
    cancelled_ = false;
    down_ = true;
    mouse_pos_ = position;
}

void CardPicker::InputTouchUp() { down_ = false; }

void CardPicker::InputTouchCancel() {
    // A lifted touch is settled as it was; a cancel then belongs to a touch this picker ignored.
    if (!down_) return;
    down_ = false;
    cancelled_ = true;
}

void CardPicker::MoveFrame() {
    if (!inited_) return;
    Object::CardObject* card = selected_card_object_.get();
    if (down_) {
        if (!card) {
            // The card went away under the finger: the touch is over.
            down_ = false;
            drag_ = false;
            return;
        }
        const float distance = engine::Vector3::Distance(TablePointer::ScreenPosition(), mouse_pos_);
        if (distance > kDragDistance) {
            if (!drag_) {
                drag_ = true;
                card->OnDragBegin();
            }
            card->OnDragStay();
        } else if (drag_) {
            // Once a drag has begun, coming back within the threshold does not turn it into a tap.
            card->OnDragStay();
        }
        return;
    }
    // The handle is tested instead of the object, so a card destroyed after the lift still gets
    // its leftover state cleared below.
    if (!selected_card_object_.handle()) return;
    const bool was_drag = drag_;
    const bool cancelled = cancelled_;
    drag_ = false;
    // State is copied and cleared before the callbacks run, so a callback already finds the picker
    // free, and a reset made inside one is not overwritten afterwards.
    Forget();
    if (!card) return;
    if (was_drag) {
        card->OnDragEnd();
    } else if (!cancelled) {
        card->OnSelect();
    }
}

Object::Card* CardPicker::selectedCard() const {
    const Object::CardObject* card = selected_card_object_.get();
    return card ? card->owner() : nullptr;
}

}  // namespace Client::Rule
