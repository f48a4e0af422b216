/*
 * Passes scene requests to the engine's scene manager and re-raises the manager's events as the
 * loader's own. Listeners get a SceneRef, a name and id pair, in place of the engine's Scene
 * object. Subscriptions last from constructor to destructor, and load and unload results arrive
 * through the events, since the request methods drop what the manager returns.
 */
#include "core/base/engine_scene_loader.h"

#include "engine/world.h"

namespace Client::Base {

namespace {
engine::SceneRef RefOf(const engine::Scene& scene) { return engine::SceneRef{scene.name(), scene.id()}; }
}  // namespace

EngineSceneLoader::EngineSceneLoader(engine::SceneManager& scenes) : scenes_(scenes) {
    // Each handler captures this, so each token must be kept for the destructor to remove.
    loaded_ = scenes_.sceneLoaded.Add(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { sceneLoaded.Raise(RefOf(scene), mode); });
    unloaded_ = scenes_.sceneUnloaded.Add([this](engine::Scene& scene) { sceneUnloaded.Raise(RefOf(scene)); });
    load_failed_ = scenes_.sceneLoadFailed.Add([this](const std::string& name) { sceneLoadFailed.Raise(name); });
    unload_failed_ = scenes_.sceneUnloadFailed.Add([this](const std::string& name) { sceneUnloadFailed.Raise(name); });
    active_changed_ = scenes_.activeSceneChanged().Add([this](engine::Scene*, engine::Scene* next) {
        // With no next scene, listeners receive a default SceneRef.
        activeSceneChanged.Raise(next ? RefOf(*next) : engine::SceneRef{});
    });
}

EngineSceneLoader::~EngineSceneLoader() {
    // A handler left behind would call into a destroyed loader on the manager's next event.
    scenes_.sceneLoaded.Remove(loaded_);
    scenes_.sceneUnloaded.Remove(unloaded_);
    scenes_.sceneLoadFailed.Remove(load_failed_);
    scenes_.sceneUnloadFailed.Remove(unload_failed_);
    scenes_.activeSceneChanged().Remove(active_changed_);
}

void EngineSceneLoader::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_.RegisterScene(std::move(name), std::move(builder));
}

void EngineSceneLoader::LoadAdditive(const std::string& name) {
    (void)scenes_.LoadSceneAsync(name, engine::LoadSceneMode::Additive);
}

void EngineSceneLoader::LoadSingle(const std::string& name) {
    (void)scenes_.LoadSceneAsync(name, engine::LoadSceneMode::Single);
}

void EngineSceneLoader::Unload(const std::string& name) { (void)scenes_.UnloadSceneAsync(name); }

bool EngineSceneLoader::SetActiveScene(const engine::SceneRef& scene) {
    engine::World* world = engine::World::Current();
    // A SceneRef may outlive its scene, so the id is looked up again in the current world. Without
    // a world or a match the result is false and the manager is not called.
    engine::Scene* target = world ? world->FindScene(scene.id) : nullptr;
    return target && scenes_.SetActiveScene(target);
}

}  // namespace Client::Base
