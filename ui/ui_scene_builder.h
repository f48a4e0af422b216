#pragma once

#include <string>

#include "core/base/scene_loader.h"

namespace Client::UI {

// Editor values of the "UI" sub-scene.
struct UISceneValues {
    std::string scene_name = "UI";
};

// The screens' sub-scene: UIManager.
class UISceneBuilder {
public:
    static void Build(engine::World& world, engine::Scene& scene, const UISceneValues& values = {});
    static void Register(Base::SceneLoader& loader, const UISceneValues& values = {});
};

}  // namespace Client::UI
