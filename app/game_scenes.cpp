#include "app/game_scenes.h"

#include <string>

#include "engine/scene_manager.h"

namespace app {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(kMainSceneName), [](engine::World&, engine::Scene&) {});
}

}  // namespace app
