#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace engine {
class World;
}

namespace Client::Base {

// Fills a new, still asleep scene with its objects.
using SceneBuilder = std::function<void(engine::World&, engine::Scene&)>;

// What the application needs of the engine's scene loading: builders by name, and loads and
// unloads that complete in a later frame and report through the events below. The program
// installs one over the engine; tests install a scripted one. One is current at a time.
class SceneLoader {
public:
    SceneLoader();
    virtual ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    static SceneLoader* Current();

    virtual void RegisterScene(std::string name, SceneBuilder builder) = 0;
    virtual void LoadAdditive(const std::string& name) = 0;
    // Replaces every loaded scene with this one.
    virtual void LoadSingle(const std::string& name) = 0;
    // The first loaded instance of that name.
    virtual void Unload(const std::string& name) = 0;
    virtual bool SetActiveScene(const engine::SceneRef& scene) = 0;

    // (scene, mode) once the scene is built and woken.
    engine::Event<const engine::SceneRef&, engine::LoadSceneMode> sceneLoaded;
    engine::Event<const engine::SceneRef&> sceneUnloaded;
    // A load or unload that cannot happen (unknown name, nothing of that name loaded).
    engine::Event<const std::string&> sceneLoadFailed;
    engine::Event<const std::string&> sceneUnloadFailed;
    engine::Event<const engine::SceneRef&> activeSceneChanged;
};

}  // namespace Client::Base
