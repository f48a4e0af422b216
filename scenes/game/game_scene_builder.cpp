#include "scenes/game/game_scene_builder.h"

#include "engine/world.h"
#include "scenes/game/game_manager.h"
#include "scenes/game/title_state.h"

namespace Client::Scene::Game {

void GameSceneBuilder::Build(engine::World& world, engine::Scene& scene, const GameSceneValues& values) {
    auto* resolution = world.CreateObjectIn(scene, "Resolution")->AddComponent<Base::Resolution>();
    resolution->SetDesignResolution(values.design_width, values.design_height);
    resolution->SetPixelsPerUnit(values.pixels_per_unit);
    resolution->SetAutoScaleType(values.scale_type);
    resolution->SetFixedOrientation(values.fixed_orientation);

    engine::Object* manager_object = world.CreateObjectIn(scene, "GameManager");
    engine::Object* fsm_object = world.CreateObject("GameFSM", manager_object);
    auto* machine = fsm_object->AddComponent<Base::MonoStateMachine>();
    machine->SetUseMonoUpdate(values.use_mono_update);
    auto* title = world.CreateObject("TitleState", fsm_object)->AddComponent<FSM::TitleState>();
    machine->SetTempStateList({title});
    manager_object->AddComponent<GameManager>()->SetStateMachine(machine);
}

void GameSceneBuilder::Register(Base::SceneLoader& loader, const GameSceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::Scene::Game
