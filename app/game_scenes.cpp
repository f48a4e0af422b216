/*
 * Builds the scene loader over the engine's scene manager, registers the application's scenes and
 * returns it.
 */
#include "app/game_scenes.h"

#include "core/base/engine_scene_loader.h"
#include "engine/scene_manager.h"
#include "scenes/app_scenes.h"

namespace app {

std::unique_ptr<Client::Base::SceneLoader> RegisterGameScenes(engine::SceneManager& scenes) {
    // Program::Start loads the main scene under app's constant, so it must equal the name the
    // scenes use.
    static_assert(kMainSceneName == std::string_view(Client::Scene::kMainSceneName));
    auto loader = std::make_unique<Client::Base::EngineSceneLoader>(scenes);
    Client::Scene::RegisterAppScenes(*loader);
    return loader;
}

}  // namespace app
