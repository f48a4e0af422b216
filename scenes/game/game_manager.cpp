#include "scenes/game/game_manager.h"

#include "core/base/trace.h"
#include "engine/base/log.h"
#include "scenes/game/fsm_type.h"

namespace Client::Scene::Game {

namespace {
Base::MonoStateMachine* Machine(const engine::Ref<Base::MonoStateMachine>& ref) {
    Base::MonoStateMachine* machine = ref.get();
    if (!machine) engine::Log::Once("GameManager.machine", engine::LogLevel::Error, "game", "GameManager has no state machine");
    return machine;
}
}  // namespace

void GameManager::Awake() {
    Singleton::Awake();
    GameEntry::Register(*this);
}

void GameManager::Init() {
    Base::Trace::Write("GameManager.Init");
    if (auto* m = Machine(state_machine_)) {
        m->Init();
        m->SetNextState(static_cast<int>(FSMType::Title), false);
    }
}

void GameManager::MoveFrame() {
    Base::Trace::Write("GameManager.MoveFrame");
    if (auto* m = Machine(state_machine_)) m->MoveFrame();
}

void GameManager::UnInit() {
    Base::Trace::Write("GameManager.UnInit");
    if (auto* m = Machine(state_machine_)) m->UnInit();
}

}  // namespace Client::Scene::Game
