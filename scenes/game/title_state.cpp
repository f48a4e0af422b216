/*
 * Leaves one trace line whenever the title state is entered.
 */
#include "scenes/game/title_state.h"

#include "core/base/trace.h"

namespace Client::Scene::Game::FSM {

void TitleState::StateEnter() { Base::Trace::Write("Game enter Title"); }

}  // namespace Client::Scene::Game::FSM
