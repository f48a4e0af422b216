/*
 * Clears the card's sorting offset on entry, whatever an earlier state left.
 */
#include "table/card_state/idle_state.h"

namespace Client::Object::CardState {

void IdleState::StateEnter() {
    BeginRun();
    SetOffset(0);
}

}  // namespace Client::Object::CardState
