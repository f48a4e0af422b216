/*
 * Puts the intro sub-scene together in code and registers that recipe with the scene loader under
 * the configured name. CIManager and CIFSM get separate objects and find each other through their
 * singletons, while the two states hang below the CIFSM object.
 */
#include "core/scene/ci/ci_scene_builder.h"

#include "core/scene/ci/ci_fsm.h"
#include "core/scene/ci/ci_manager.h"
#include "core/scene/ci/play_state.h"
#include "core/scene/ci/ready_state.h"
#include "engine/world.h"

namespace Client::Scene::CI {

void CISceneBuilder::Build(engine::World& world, engine::Scene& scene, const CISceneValues& values) {
    world.CreateObjectIn(scene, "CIManager")->AddComponent<CIManager>();
    engine::Object* fsm_object = world.CreateObjectIn(scene, "CIFSM");
    auto* machine = fsm_object->AddComponent<Base::MonoStateMachine>();
    machine->SetUseMonoUpdate(values.use_mono_update);
    auto* ready = world.CreateObject("ReadyState", fsm_object)->AddComponent<FSM::ReadyState>();
    auto* play = world.CreateObject("PlayState", fsm_object)->AddComponent<FSM::PlayState>();
    // The machine receives its states before CIFSM hands it out, so a switch requested through
    // CIFSM finds them listed.
    machine->SetTempStateList({ready, play});
    fsm_object->AddComponent<CIFSM>()->SetStateMachine(machine);
}

void CISceneBuilder::Register(Base::SceneLoader& loader, const CISceneValues& values) {
    // The values are captured by copy because the builder can run after the caller's argument,
    // possibly a default temporary, is gone.
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::Scene::CI
