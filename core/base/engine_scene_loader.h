/*
 * Implements the SceneLoader interface on top of an engine SceneManager, holding the subscriptions
 * that feed the interface's events.
 */
#pragma once

#include "core/base/scene_loader.h"
#include "engine/scene_manager.h"

namespace Client::Base {

// Scene loading over the engine's scene manager.
class EngineSceneLoader : public SceneLoader {
public:
    explicit EngineSceneLoader(engine::SceneManager& scenes);
    ~EngineSceneLoader() override;

    void RegisterScene(std::string name, SceneBuilder builder) override;
    void LoadAdditive(const std::string& name) override;
    void LoadSingle(const std::string& name) override;
    void Unload(const std::string& name) override;
    bool SetActiveScene(const engine::SceneRef& scene) override;

private:
    // Not owned. The manager must outlive this object, because the destructor still removes
    // handlers from it.
    engine::SceneManager& scenes_;
    // One token per subscription made in the constructor.
    engine::EventToken loaded_;
    engine::EventToken unloaded_;
    engine::EventToken load_failed_;
    engine::EventToken unload_failed_;
    engine::EventToken active_changed_;
};

}  // namespace Client::Base
