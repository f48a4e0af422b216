#pragma once

#include <string_view>

namespace engine {
class SceneManager;
}

namespace app {

inline constexpr std::string_view kMainSceneName = "Main";

// Every scene the game can load, by name. The main scene is empty until the application core
// fills it; the layers above add their scenes here.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace app
