/*
 * Starts a slide if the card is off its fan position and asks for Idle in the same call.
 */
#include "table/card_state/reposition_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void RepositionState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    if (!o) return;
    if (slot()) {
        const engine::Vector3 target = LocalSlotPosition();
        // No hook is passed, since the state does not wait for the slide's end.
        if (IsDifferentPosition(o->localPosition(), target)) o->MoveToLocalPosition(target, 0.f, time_, nullptr);
    }
    o->SetNextState(CardStateType::Idle);
}

}  // namespace Client::Object::CardState
