/*
 * Ends the intro on entry by asking the main machine for Game; without a MainFSM the intro stays
 * in Play.
 */
#include "core/scene/ci/play_state.h"

#include "core/base/trace.h"
#include "core/scene/main/main_fsm.h"

namespace Client::Scene::CI::FSM {

void PlayState::StateEnter() {
    Base::Trace::Write("CI enter Play");
    if (Main::MainFSM* fsm = Main::MainFSM::instance()) fsm->SetNextState(Main::FSMType::Game);
}

}  // namespace Client::Scene::CI::FSM
