#include "scenes/game/game_manager.h"

#include "core/base/trace.h"
#include "engine/base/log.h"
#include "scenes/game/fsm_type.h"
#include "table/records/game_result.h"

namespace Client::Scene::Game {

namespace {
GameFSM* Machine(const engine::Ref<GameFSM>& ref) {
    GameFSM* fsm = ref.get();
    if (!fsm) engine::Log::Once("GameManager.machine", engine::LogLevel::Error, "game", "GameManager has no game machine");
    return fsm;
}
}  // namespace

GameManager::GameManager() : game_results_(std::make_unique<Object::GameResultManager>()) {}
GameManager::~GameManager() = default;

void GameManager::Awake() {
    Singleton::Awake();
    GameEntry::Register(*this);
}

void GameManager::Init() {
    Base::Trace::Write("GameManager.Init");
    if (auto* m = Machine(game_fsm_)) {
        m->Init();
        m->SetNextState(FSMType::Title);
    }
}

void GameManager::MoveFrame() {
    Base::Trace::Write("GameManager.MoveFrame");
    if (auto* m = Machine(game_fsm_)) m->MoveFrame();
}

void GameManager::UnInit() {
    Base::Trace::Write("GameManager.UnInit");
    if (auto* m = Machine(game_fsm_)) m->UnInit();
}

}  // namespace Client::Scene::Game
