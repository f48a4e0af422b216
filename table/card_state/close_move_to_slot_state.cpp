/*
 * Starts a flip face down and a slide to the fan position together, with the same delay, and keeps
 * the sorting offset raised until the state is left.
 */
#include "table/card_state/close_move_to_slot_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void CloseMoveToSlotState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    if (!o) return;
    o->SetOpenCard(false);
    // A card in no pile only shows the right face.
    if (!slot()) {
        o->StopFlip();
        o->ShowFace(false);
        o->RefreshBgColor();
        nextable_ = true;
        return;
    }
    const engine::Vector3 target = LocalSlotPosition();
    SetOffset(offset() + 1000);
    // The flip carries no hook: with the default times it takes 0.1 and the slide 0.3.
    o->CloseCard(delay_, close_time_, nullptr);
    o->MoveToLocalPosition(target, delay_, move_time_, CompleteHook());
}

void CloseMoveToSlotState::StateLeave() { SetOffset(0); }

}  // namespace Client::Object::CardState
