#pragma once

#include <string>

#include "core/base/scene_loader.h"

namespace Client::Scene::CI {

// Editor values of the intro sub-scene.
struct CISceneValues {
    std::string scene_name = "CI";
    bool use_mono_update = false;  // the intro machine is ticked by CIManager
};

// The intro sub-scene: CIManager, and CIFSM with its Ready and Play states.
class CISceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const CISceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const CISceneValues& values = {});
};

}  // namespace Client::Scene::CI
