/*
 * Flips the card face down and, once the flip has ended, moves it to its target position; the end
 * of the move completes the state.
 */
#include "table/card_state/undeploy_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

void UndeployState::StateEnter() {
    BeginRun();
    CardObject* o = owner();
    CardImpl* c = card();
    if (!o || !c) return;
    const int saved = offset();
    // Read at entry, so a target changed during the flip is not followed.
    const engine::Vector3 target = c->targetPosition();
    o->CloseCard(delay_, close_time_, Guard([this, saved, target] {
                     CardObject* card_object = owner();
                     if (!card_object) return;
                     // The offset is raised only for the move, so the flip plays at the card's own
                     // order.
                     SetOffset(saved + 1000);
                     card_object->MoveToPosition(target, 0.f, move_time_, Guard([this, saved] {
                                                     SetOffset(keep_order_ ? saved : 0);
                                                     nextable_ = true;
                                                 }));
                 }));
}

}  // namespace Client::Object::CardState
