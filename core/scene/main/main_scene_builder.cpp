#include "core/scene/main/main_scene_builder.h"

#include "core/base/mono_state_machine.h"
#include "core/base/invoker_manager.h"
#include "core/base/scene_manager.h"
#include "core/scene/main/ci_state.h"
#include "core/scene/main/game_state.h"
#include "core/scene/main/main_fsm.h"
#include "core/scene/main/main_manager.h"
#include "engine/world.h"

namespace Client::Scene::Main {

void MainSceneBuilder::Build(engine::World& world, engine::Scene& scene, const MainSceneValues& values) {
    world.CreateObjectIn(scene, "Main Camera")->SetTag("MainCamera");
    world.CreateObjectIn(scene, "SceneManager")->AddComponent<Base::SceneManager>();
    world.CreateObjectIn(scene, "InvokerManager")->AddComponent<Base::InvokerManager>();

    engine::Object* fsm_object = world.CreateObjectIn(scene, "MainFSM");
    auto* machine = fsm_object->AddComponent<Base::MonoStateMachine>();
    machine->SetUseMonoUpdate(values.use_mono_update);
    auto* ci = world.CreateObject("CIState", fsm_object)->AddComponent<CIState>();
    auto* game = world.CreateObject("GameState", fsm_object)->AddComponent<FSM::GameState>();
    machine->SetTempStateList({ci, game});
    fsm_object->AddComponent<MainFSM>()->SetStateMachine(machine);

    world.CreateObjectIn(scene, "MainManager")->AddComponent<MainManager>()->SetFirstState(values.first_state);
}

void MainSceneBuilder::Register(Base::SceneLoader& loader, const MainSceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::Scene::Main
