/*
 * Starts the card's flip face down and lets its end complete the state.
 */
#include "table/card_state/close_state.h"

#include "table/card_object.h"

namespace Client::Object::CardState {

void CloseState::StateEnter() {
    BeginRun();
    if (CardObject* o = owner()) o->CloseCard(delay_, time_, CompleteHook());
}

}  // namespace Client::Object::CardState
