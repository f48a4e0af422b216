#pragma once

#include <string>

#include "core/base/scene_loader.h"
#include "core/scene/main/fsm_type.h"

namespace Client::Scene::Main {

// Editor values of the main scene.
struct MainSceneValues {
    std::string scene_name = "Main";
    FSMType first_state = FSMType::CI;  // the intro leads to the game; Game alone never loads "UI"
    bool use_mono_update = false;       // the main machine is ticked by MainManager
    std::string sound_table = "Sound/sound_table";
};

// The main scene, in wake order: camera, SceneManager, the services, MainFSM with its CI and Game
// states, and MainManager last.
class MainSceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const MainSceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const MainSceneValues& values = {});
};

}  // namespace Client::Scene::Main
