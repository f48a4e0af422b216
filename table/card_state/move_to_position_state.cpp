/*
 * Moves the card to its target position with a raised sorting offset, which is settled on leaving.
 */
#include "table/card_state/move_to_position_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void MoveToPositionState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    CardImpl* c = card();
    if (!o || !c) return;
    offset_order_ = offset();
    SetOffset(offset_order_ + 1000);
    o->MoveToPosition(c->targetPosition(), delay_, time_, CompleteHook());
}

void MoveToPositionState::StateLeave() {
    // An offset of 3 is 1003 during the move, then 3 again with keep_order_ and 0 without.
    SetOffset(keep_order_ ? offset_order_ : 0);
    offset_order_ = 0;
}

}  // namespace Client::Object::CardState
