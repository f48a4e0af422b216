/*
 * Moves on to Play as soon as Ready is entered, from within the switch that CIManager::Init
 * requested.
 */
#include "core/scene/ci/ready_state.h"

#include "core/base/trace.h"
#include "core/scene/ci/ci_fsm.h"

namespace Client::Scene::CI::FSM {

void ReadyState::StateEnter() {
    Base::Trace::Write("CI enter Ready");
    if (CIFSM* fsm = CIFSM::instance()) fsm->SetNextState(FSMType::Play);
}

}  // namespace Client::Scene::CI::FSM
