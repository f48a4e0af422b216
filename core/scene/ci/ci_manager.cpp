/*
 * Runs the intro through the CIFSM singleton on behalf of CIState: Init must come before the
 * ticks, and UnInit ends the run.
 */
#include "core/scene/ci/ci_manager.h"

#include "core/base/trace.h"
#include "core/scene/ci/ci_fsm.h"
#include "engine/base/log.h"

namespace Client::Scene::CI {

namespace {
CIFSM* Fsm() {
    CIFSM* fsm = CIFSM::instance();
    if (!fsm) engine::Log::Once("CIManager.fsm", engine::LogLevel::Error, "intro", "CIManager: no CIFSM");
    return fsm;
}
}  // namespace

void CIManager::Init() {
    Base::Trace::Write("CIManager.Init");
    if (CIFSM* fsm = Fsm()) {
        fsm->Init();
        // Ready's enter hook asks for Play, whose own hook asks the main machine for Game, so the
        // intro may already have been left when this call returns.
        fsm->SetNextState(FSMType::Ready);
    }
}

void CIManager::UnInit() {
    Base::Trace::Write("CIManager.UnInit");
    if (CIFSM* fsm = Fsm()) fsm->UnInit();
}

void CIManager::MoveFrame() {
    if (CIFSM* fsm = Fsm()) fsm->MoveFrame();
}

}  // namespace Client::Scene::CI
