/*
 * Stands in for real scene loading with a queue whose timing and order a test controls. Load and
 * unload requests become operations stamped with a due frame; RunPhase takes out those that are
 * due, orders them, carries them out on the world and raises the SceneLoader notifications.
 * StepFrame runs that phase at its place in a full frame, so handlers see the world as it is after
 * the operation. Latencies must be set before the request they should affect, while the completion
 * script is read only when the phase runs.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/base/scene_loader.h"
#include "engine/world.h"

namespace Client::Base::testing {

// Scene loading for tests: builders by name, loads and unloads that complete in the scene phase
// of a later frame (latency per name, at least 1), optionally in a scripted order.
class ScriptedSceneLoader : public SceneLoader {
public:
    explicit ScriptedSceneLoader(engine::World& world) : world_(world) {}

    void RegisterScene(std::string name, SceneBuilder builder) override { builders_[name] = std::move(builder); }
    void LoadAdditive(const std::string& name) override { Queue(true, name, engine::LoadSceneMode::Additive); }
    void LoadSingle(const std::string& name) override { Queue(true, name, engine::LoadSceneMode::Single); }
    void Unload(const std::string& name) override { Queue(false, name, engine::LoadSceneMode::Additive); }
    bool SetActiveScene(const engine::SceneRef& ref) override {
        engine::Scene* scene = world_.FindScene(ref.id);
        if (!scene || !world_.SetActiveScene(scene)) return false;
        // Raised only after the world has accepted the change. An unknown scene id returns false
        // without a notification.
        activeSceneChanged.Raise(ref);
        return true;
    }

    // Builds and wakes the first scene at once and reports it as the single-mode load.
    engine::Scene* LoadMain(const std::string& name) {
        engine::Scene* scene = Build(name);
        if (!scene) return nullptr;
        world_.SetActiveScene(scene);
        // Comes after Build, so components woken there can already be listening. An unknown name
        // returns null and raises nothing, unlike a queued load.
        sceneLoaded.Raise(engine::SceneRef{scene->name(), scene->id()}, engine::LoadSceneMode::Single);
        return scene;
    }

    // Applies to both loads and unloads of the name. The minimum of 1 keeps an operation from
    // completing in the frame that requested it.
    void SetLatency(const std::string& name, int frames) { latency_[name] = std::max(1, frames); }
    // Names listed complete first, in this order, among the operations due in one phase.
    void SetCompletionScript(std::vector<std::string> names) { script_ = std::move(names); }

    // One queued request. It may complete from frame due onwards, and seq, which grows with each
    // request, settles the order among equals. An unload does not use mode.
    struct Op {
        bool load;
        std::string name;
        engine::LoadSceneMode mode;
        uint64_t due;
        uint64_t seq;
    };
    const std::vector<Op>& pending() const { return ops_; }
    bool IsPendingLoad(const std::string& name) const {
        return std::any_of(ops_.begin(), ops_.end(), [&](const Op& op) { return op.load && op.name == name; });
    }
    bool IsPendingUnload(const std::string& name) const {
        return std::any_of(ops_.begin(), ops_.end(), [&](const Op& op) { return !op.load && op.name == name; });
    }

    // The scene phase: what is due completes; what its notifications request waits for a later frame.
    void RunPhase() {
        const uint64_t now = world_.time().frameCount();
        // Due operations are moved out before any of them runs. Handlers may queue new requests,
        // which would otherwise change ops_ while it is being walked.
        std::vector<Op> due;
        for (auto it = ops_.begin(); it != ops_.end();) {
            if (it->due <= now) {
                due.push_back(*it);
                it = ops_.erase(it);
            } else {
                ++it;
            }
        }
        // Names missing from the script rank behind those in it. With the script {"CI", "UI"}, CI
        // gets 0, UI gets 1 and Game gets 2; equal ranks fall back to request order.
        auto rank = [this](const Op& op) {
            auto it = std::find(script_.begin(), script_.end(), op.name);
            return it == script_.end() ? script_.size() : static_cast<size_t>(it - script_.begin());
        };
        std::stable_sort(due.begin(), due.end(), [&](const Op& a, const Op& b) {
            return rank(a) != rank(b) ? rank(a) < rank(b) : a.seq < b.seq;
        });
        for (const Op& op : due) op.load ? CompleteLoad(op) : CompleteUnload(op);
    }

private:
    void Queue(bool load, const std::string& name, engine::LoadSceneMode mode) {
        auto it = latency_.find(name);
        const int frames = it == latency_.end() ? 1 : it->second;
        // A request in frame 3 with the default latency is due in frame 4.
        ops_.push_back(Op{load, name, mode, world_.time().frameCount() + static_cast<uint64_t>(frames), ++seq_});
    }

    engine::Scene* Build(const std::string& name) {
        auto it = builders_.find(name);
        if (it == builders_.end()) return nullptr;
        engine::Scene& scene = world_.CreateScene(name, false);
        // The builder fills the scene before WakeScene, so components wake with the scene's
        // objects already in place.
        it->second(world_, scene);
        world_.WakeScene(scene);
        return &scene;
    }

    void CompleteLoad(const Op& op) {
        // Checked before anything is unloaded, so a failed single-mode load leaves the present
        // scenes alone. It also means Build below finds its builder.
        if (!builders_.contains(op.name)) {
            sceneLoadFailed.Raise(op.name);
            return;
        }
        if (op.mode == engine::LoadSceneMode::Single) {
            for (engine::Scene* s : world_.loadedScenes()) {
                // Name and id are copied first, because the notification goes out after the scene
                // has been unloaded.
                const engine::SceneRef ref{s->name(), s->id()};
                world_.UnloadScene(*s);
                sceneUnloaded.Raise(ref);
            }
        }
        engine::Scene* scene = Build(op.name);
        if (op.mode == engine::LoadSceneMode::Single) world_.SetActiveScene(scene);
        sceneLoaded.Raise(engine::SceneRef{scene->name(), scene->id()}, op.mode);
    }

    void CompleteUnload(const Op& op) {
        for (engine::Scene* s : world_.loadedScenes()) {
            if (s->name() == op.name && s->isLoaded()) {
                const engine::SceneRef ref{s->name(), s->id()};
                world_.UnloadScene(*s);
                sceneUnloaded.Raise(ref);
                // One operation removes one scene, even if several share the name. Without a match
                // the failure notification goes out instead.
                return;
            }
        }
        sceneUnloadFailed.Raise(op.name);
    }

    engine::World& world_;
    std::map<std::string, SceneBuilder> builders_;
    std::map<std::string, int> latency_;
    std::vector<std::string> script_;
    std::vector<Op> ops_;
    uint64_t seq_ = 0;
};

// One frame of the object model with the scripted scene phase in its place.
inline void StepFrame(engine::World& world, ScriptedSceneLoader& loader, double dt = 1.0 / 60.0) {
    // Must come first: RunPhase compares due frames with the new count. The scene phase follows
    // the update and routine phases, so a request made in those waits for the next frame, and
    // FreeDestroyed ends the frame after scenes have been unloaded.
    world.time().BeginFrame();
    world.time().Advance(dt);
    world.RunStartPhase();
    world.RunUpdatePhase();
    world.RunRoutinePhase();
    loader.RunPhase();
    world.FreeDestroyed();
}

}  // namespace Client::Base::testing
