#pragma once

#include "core/base/scene_loader.h"

namespace Client::Scene {

// The scene loaded first.
inline constexpr const char* kMainSceneName = "Main";

// Registers the builders of the main scene and of the "UI", "CI" and "Game" sub-scenes.
void RegisterAppScenes(Base::SceneLoader& loader);

}  // namespace Client::Scene
