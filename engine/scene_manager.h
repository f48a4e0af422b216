#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async_op.h"
#include "engine/base/event.h"
#include "engine/scene.h"

namespace engine {

class World;

// Fills a new scene with its objects. It runs while the scene is asleep: nothing wakes until it returns.
using SceneBuilder = std::function<void(World&, Scene&)>;

// Scenes by name: a registry of builders, the main scene, and additive loads and unloads that
// complete in the scene phase of a later frame (never inside the request, nor inside the
// notification pass that made the request).
//
// Load: build, every Awake, every OnEnable, op done, sceneLoaded(scene, mode).
// Unload: out of queries, OnDisable and OnDestroy, op done, sceneUnloaded(scene); memory at frame end.
// Unknown names fail at the next scene phase with sceneLoadFailed / sceneUnloadFailed.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();

    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;

    // Builds and wakes the first scene at once, then raises sceneLoaded(main, Single) and
    // activeSceneChanged(none, main). Null (error) for an unknown name.
    Scene* LoadMainScene(std::string_view name);

    AsyncOp LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // By name: the first loaded instance when the operation completes.
    AsyncOp UnloadSceneAsync(std::string_view name);
    AsyncOp UnloadSceneAsync(const Scene& scene);

    Scene* GetSceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;
    Scene* activeScene() const;
    bool SetActiveScene(Scene* scene);

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<const std::string&> sceneLoadFailed;
    Event<const std::string&> sceneUnloadFailed;
    // activeSceneChanged(previous, next) is the World's event.
    Event<Scene*, Scene*>& activeSceneChanged();

    // --- Test knobs.
    enum class CompletionOrder { Fifo, Reversed, Scripted };
    // Frames from request to completion, at least 1 (default 1).
    void SetDefaultLatency(int frames);
    void SetLatency(std::string name, int frames);
    // Order among operations due in the same scene phase. Scripted: the listed names first, in
    // that order, then the rest first-in first-out.
    void SetCompletionOrder(CompletionOrder order, std::vector<std::string> script = {});

    struct PendingInfo {
        bool load;
        std::string name;
        uint64_t due_frame;
    };
    std::vector<PendingInfo> pending() const;

    // The scene phase.
    void RunPhase();

    // Observation for traces: ("sceneLoaded", name) and the like.
    void SetObserver(std::function<void(std::string_view what, std::string_view name)> observer) {
        observer_ = std::move(observer);
    }

private:
    struct Op {
        bool load = true;
        std::string name;
        uint64_t scene_id = 0;  // unload of a given scene
        LoadSceneMode mode = LoadSceneMode::Additive;
        AsyncOp op;
        uint64_t due_frame = 0;
        uint64_t seq = 0;
    };
    uint64_t DueFrame(std::string_view name) const;
    void Complete(Op& op);
    void CompleteLoad(Op& op);
    void CompleteUnload(Op& op);
    Scene* Build(const std::string& name);
    void Notify(std::string_view what, std::string_view name);

    World& world_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<Op> ops_;
    uint64_t next_seq_ = 0;
    int default_latency_ = 1;
    std::map<std::string, int, std::less<>> latency_;
    CompletionOrder order_ = CompletionOrder::Fifo;
    std::vector<std::string> script_;
    std::function<void(std::string_view, std::string_view)> observer_;
};

}  // namespace engine
