#pragma once

#include <memory>

#include "core/scene/main/sub_scene_roles.h"
#include "engine/handle.h"
#include "engine/singleton.h"
#include "scenes/game/game_fsm.h"

namespace Client::Object {
class GameResultManager;
}

namespace Client::Scene::Game {

// Entry of the "Game" sub-scene: drives the game machine and owns the run's game results.
class GameManager : public engine::Singleton<GameManager>, public Main::GameEntry {
public:
    using Singleton::instance;

    GameManager();
    ~GameManager() override;

    // Initialises the machine and asks for Title at its next tick.
    void Init() override;
    void MoveFrame() override;
    void UnInit() override;

    GameFSM* gameFSM() const { return game_fsm_.get(); }
    void SetGameFSM(GameFSM* fsm) { game_fsm_ = fsm; }
    Object::GameResultManager& gameResultManager() const { return *game_results_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<GameFSM> game_fsm_;
    std::unique_ptr<Object::GameResultManager> game_results_;
};

}  // namespace Client::Scene::Game
