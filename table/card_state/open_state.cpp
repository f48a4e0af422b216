/*
 * Starts the card's flip face up and lets its end complete the state.
 */
#include "table/card_state/open_state.h"

#include "table/card_object.h"

namespace Client::Object::CardState {

void OpenState::StateEnter() {
    BeginRun();
    if (CardObject* o = owner()) o->OpenCard(delay_, time_, CompleteHook());
}

}  // namespace Client::Object::CardState
