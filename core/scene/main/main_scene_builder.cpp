/*
 * Builds the main scene in code and registers that recipe with the scene loader. The services come
 * first, then the MainFSM object with its machine and states, and finally the MainManager that
 * sets the machine going. The values decide the first state, who ticks the machine and which sound
 * table is loaded.
 */
#include "core/scene/main/main_scene_builder.h"

#include "core/base/mono_state_machine.h"
#include "core/base/game_sound_manager.h"
#include "core/base/invoker_manager.h"
#include "core/base/scene_manager.h"
#include "core/scene/main/ci_state.h"
#include "core/scene/main/game_state.h"
#include "core/scene/main/main_fsm.h"
#include "core/scene/main/main_manager.h"
#include "engine/base/log.h"
#include "engine/camera.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace Client::Scene::Main {

void MainSceneBuilder::Build(engine::World& world, engine::Scene& scene, const MainSceneValues& values) {
    engine::Object* camera = world.CreateObjectIn(scene, "Main Camera");
    camera->SetTag(engine::Camera::kMainTag);
    camera->AddComponent<engine::Camera>();
    world.CreateObjectIn(scene, "SceneManager")->AddComponent<Base::SceneManager>();
    auto* sound = world.CreateObjectIn(scene, "GameSoundManager")->AddComponent<Base::GameSoundManager>();
    // Missing resources are not fatal: the sound manager stays in the scene without a table and
    // the build goes on.
    if (engine::Resources* resources = engine::Resources::Current()) {
        sound->SetSoundTable(Base::GameSoundAssetData::Load(*resources, values.sound_table));
    } else {
        engine::Log::Error("main", "no resources: the sound table is empty");
    }
    world.CreateObjectIn(scene, "InvokerManager")->AddComponent<Base::InvokerManager>();

    engine::Object* fsm_object = world.CreateObjectIn(scene, "MainFSM");
    auto* machine = fsm_object->AddComponent<Base::MonoStateMachine>();
    // With the default false the machine relies on MainManager::Update for its ticks; the flag
    // chooses between that and the machine's own update.
    machine->SetUseMonoUpdate(values.use_mono_update);
    auto* ci = world.CreateObject("CIState", fsm_object)->AddComponent<CIState>();
    auto* game = world.CreateObject("GameState", fsm_object)->AddComponent<FSM::GameState>();
    // Load is absent from the list because it has no state object.
    machine->SetTempStateList({ci, game});
    fsm_object->AddComponent<MainFSM>()->SetStateMachine(machine);

    // Added last, since its Start looks up the MainFSM and the first state's entry needs the
    // SceneManager.
    world.CreateObjectIn(scene, "MainManager")->AddComponent<MainManager>()->SetFirstState(values.first_state);
}

void MainSceneBuilder::Register(Base::SceneLoader& loader, const MainSceneValues& values) {
    // The closure owns a copy of the values, as the loader may call it after this function has
    // returned.
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::Scene::Main
