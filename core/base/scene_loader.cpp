/*
 * Tracks the current loader: the newest one constructed takes over, and destroying an older one
 * leaves it in place.
 */
#include "core/base/scene_loader.h"

namespace Client::Base {

namespace {
SceneLoader* g_current_loader = nullptr;
}

SceneLoader::SceneLoader() { g_current_loader = this; }

SceneLoader::~SceneLoader() {
    if (g_current_loader == this) g_current_loader = nullptr;
}

SceneLoader* SceneLoader::Current() { return g_current_loader; }

}  // namespace Client::Base
