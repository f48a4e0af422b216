#include "ui/ui_scene_builder.h"

#include "engine/world.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void UISceneBuilder::Build(engine::World& world, engine::Scene& scene, const UISceneValues&) {
    world.CreateObjectIn(scene, "UIManager")->AddComponent<UIManager>();
}

void UISceneBuilder::Register(Base::SceneLoader& loader, const UISceneValues& values) {
    loader.RegisterScene(values.scene_name,
                         [values](engine::World& world, engine::Scene& scene) { Build(world, scene, values); });
}

}  // namespace Client::UI
