/*
 * Passes the intro machine's start, stop, ticks and state switches on to the MonoStateMachine it
 * refers to. While no machine is set, these calls do nothing but report the error through
 * Machine().
 */
#include "core/scene/ci/ci_fsm.h"

#include "engine/base/log.h"

namespace Client::Scene::CI {

namespace {
Base::MonoStateMachine* Machine(const engine::Ref<Base::MonoStateMachine>& ref) {
    Base::MonoStateMachine* machine = ref.get();
    if (!machine) engine::Log::Once("CIFSM.machine", engine::LogLevel::Error, "intro", "CIFSM has no state machine");
    return machine;
}
}  // namespace

void CIFSM::Init() {
    if (auto* m = Machine(state_machine_)) m->Init();
}

void CIFSM::UnInit() {
    if (auto* m = Machine(state_machine_)) m->UnInit();
}

void CIFSM::MoveFrame() {
    if (auto* m = Machine(state_machine_)) m->MoveFrame();
}

void CIFSM::SetNextState(FSMType type) {
    // The machine knows its states by plain number, so the enum goes over as the int that
    // ReadyState::Type() also returns.
    if (auto* m = Machine(state_machine_)) m->SetNextState(static_cast<int>(type), true);
}

}  // namespace Client::Scene::CI
