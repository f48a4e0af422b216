/*
 * Passes calls for the main machine on to the MonoStateMachine set by the scene builder. Machine()
 * does the null check for these calls, so without a machine they report an error and return.
 */
#include "core/scene/main/main_fsm.h"

#include "engine/base/log.h"

namespace Client::Scene::Main {

namespace {
Base::MonoStateMachine* Machine(const engine::Ref<Base::MonoStateMachine>& ref) {
    Base::MonoStateMachine* machine = ref.get();
    if (!machine) engine::Log::Once("MainFSM.machine", engine::LogLevel::Error, "main", "MainFSM has no state machine");
    return machine;
}
}  // namespace

void MainFSM::Init() {
    if (auto* m = Machine(state_machine_)) m->Init();
}

void MainFSM::UnInit() {
    if (auto* m = Machine(state_machine_)) m->UnInit();
}

void MainFSM::MoveFrame() {
    if (auto* m = Machine(state_machine_)) m->MoveFrame();
}

void MainFSM::SetNextState(FSMType type) {
    // The int must match a state's Type(): CIState answers to 0 and GameState to 2.
    if (auto* m = Machine(state_machine_)) m->SetNextState(static_cast<int>(type), true);
}

}  // namespace Client::Scene::Main
