/*
 * Starts the program's main machine after the installed start-up hook has run, then ticks it on
 * each Update. Pause and quit go straight to their hooks, and an unset hook is skipped.
 */
#include "core/scene/main/main_manager.h"

#include "core/base/trace.h"
#include "core/scene/main/main_fsm.h"
#include "engine/base/log.h"

namespace Client::Scene::Main {

namespace {
// A function-local static is built on first use, so hooks can be installed before a MainManager
// exists.
MainManager::Lifecycle& Hooks() {
    static MainManager::Lifecycle hooks;
    return hooks;
}
}  // namespace

void MainManager::SetLifecycle(Lifecycle lifecycle) { Hooks() = std::move(lifecycle); }

void MainManager::Start() {
    Base::Trace::Write("MainManager.Start");
    // The hook receives this object and runs before first_state_ is read below, so it can still
    // change the first state.
    if (Hooks().start_up) Hooks().start_up(*this);
    Base::Trace::Write("start-up done");
    MainFSM* fsm = MainFSM::instance();
    if (!fsm) {
        engine::Log::Error("main", "MainManager: no MainFSM in the main scene");
        return;
    }
    fsm->Init();
    fsm->SetNextState(first_state_);
}

void MainManager::Update() {
    if (MainFSM* fsm = MainFSM::instance()) fsm->MoveFrame();
}

void MainManager::OnApplicationPause(bool paused) {
    if (Hooks().pause) Hooks().pause(*this, paused);
}

void MainManager::OnApplicationQuit() {
    if (Hooks().quit) Hooks().quit(*this);
}

}  // namespace Client::Scene::Main
