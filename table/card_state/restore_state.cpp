#include "table/card_state/restore_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void RestoreState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    if (!o) return;
    if (o->isOpened() != o->isOpenedSkin()) {
        o->ShowFace(o->isOpened());
        o->RefreshBgColor();
    }
    offset_order_ = offset();
    // A card in no pile keeps its place.
    if (!slot()) {
        nextable_ = true;
        return;
    }
    const engine::Vector3 target = LocalSlotPosition();
    if (!IsDifferentPosition(o->localPosition(), target)) {
        // A move still in flight would carry the card off its place after it is back at rest.
        o->StopMove();
        o->SetLocalPosition(target);
        nextable_ = true;
        return;
    }
    SetOffset(unuse_order_ ? offset_order_ : offset_order_ + 1000);
    o->MoveToLocalPosition(target, 0.f, time_, CompleteHook());
}

void RestoreState::StateLeave() {
    SetOffset(keep_order_ ? offset_order_ : 0);
    offset_order_ = 0;
}

}  // namespace Client::Object::CardState
