#pragma once

#include <memory>
#include <string_view>

#include "core/base/scene_loader.h"

namespace engine {
class SceneManager;
}

namespace app {

inline constexpr std::string_view kMainSceneName = "Main";

// Every scene the game can load, by name, registered through the application's scene loader over
// the engine's scene manager. Keep the loader for as long as the engine runs.
std::unique_ptr<Client::Base::SceneLoader> RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace app
