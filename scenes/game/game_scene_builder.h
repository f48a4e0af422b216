#pragma once

#include <string>

#include "core/base/resolution.h"
#include "core/base/scene_loader.h"

namespace Client::Scene::Game {

// Editor values of the "Game" sub-scene.
struct GameSceneValues {
    std::string scene_name = "Game";
    bool use_mono_update = false;  // the game machine is ticked by GameManager
    // Screen model: the ten columns always span the width; the visible height varies.
    float design_width = 720.f;
    float design_height = 1280.f;
    float pixels_per_unit = 100.f;
    Base::ScaleType scale_type = Base::ScaleType::Width;
    bool fixed_orientation = false;
};

// The game sub-scene: the screen model, then GameManager with its machine and the Title state.
class GameSceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const GameSceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const GameSceneValues& values = {});
};

}  // namespace Client::Scene::Game
