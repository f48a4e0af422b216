/*
 * Moves the card to its target position and starts the flip only when that move has ended; the end
 * of the flip completes the state.
 */
#include "table/card_state/deploy_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void DeployState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    CardImpl* c = card();
    if (!o || !c) return;
    const int saved = offset();
    o->SetOpenCard(true);
    // The raise is for the move alone: from 2 the offset goes to 1002, then to 2 or 0.
    SetOffset(saved + 1000);
    o->MoveToPosition(c->targetPosition(), delay_, move_time_, Guard([this, saved] {
                          SetOffset(keep_order_ ? saved : 0);
                          if (CardObject* card_object = owner()) card_object->OpenCard(0.f, open_time_, CompleteHook());
                      }));
}

}  // namespace Client::Object::CardState
