#pragma once

#include <string>

#include "core/base/scene_loader.h"

namespace Client::Scene::Game {

// Editor values of the "Game" sub-scene.
struct GameSceneValues {
    std::string scene_name = "Game";
    bool use_mono_update = false;  // the game machine is ticked by GameManager
};

// The game sub-scene: GameManager with its machine and the Title state.
class GameSceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const GameSceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const GameSceneValues& values = {});
};

}  // namespace Client::Scene::Game
