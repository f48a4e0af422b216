/*
 * Passes one loader to each scene builder in turn; the main scene also receives its name from
 * kMainSceneName, so the header's constant decides it.
 */
#include "scenes/app_scenes.h"

#include "core/scene/ci/ci_scene_builder.h"
#include "core/scene/main/main_scene_builder.h"
#include "scenes/game/game_scene_builder.h"
#include "ui/ui_scene_builder.h"

namespace Client::Scene {

void RegisterAppScenes(Base::SceneLoader& loader) {
    Main::MainSceneBuilder::Register(loader, Main::MainSceneValues{.scene_name = kMainSceneName});
    UI::UISceneBuilder::Register(loader);
    CI::CISceneBuilder::Register(loader);
    Game::GameSceneBuilder::Register(loader);
}

}  // namespace Client::Scene
