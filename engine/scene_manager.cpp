/*
 * Queues scene loads and unloads by name and carries them out in RunPhase some frames later. A
 * request returns a pending AsyncOp at once; when its due frame comes, RunPhase takes it off the
 * queue, orders it among the others due and completes it. The operation is marked done before the
 * observer and the event for its outcome are told. LoadMainScene skips the queue and builds
 * immediately.
 */
#include "engine/scene_manager.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"
#include "engine/world.h"

namespace engine {

namespace {
SceneManager* g_current = nullptr;
constexpr std::string_view kCategory = "scene";
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) { g_current = this; }

SceneManager::~SceneManager() {
    // A manager constructed later may have taken the slot, and that one must stay current.
    if (g_current == this) g_current = nullptr;
}

SceneManager* SceneManager::Current() { return g_current; }

// Registering a name again replaces its builder. An empty builder still makes the name known, and
// loading it gives an empty scene.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

// The scene is created asleep so that the builder can place its objects before WakeScene runs. If
// the builder throws and failFast is off, whatever it had built is still woken and returned.
Scene* SceneManager::Build(const std::string& name) {
    Scene& scene = world_.CreateScene(name, /*wake=*/false);
    const auto it = builders_.find(name);
    if (it != builders_.end() && it->second) {
        try {
            it->second(world_, scene);
        } catch (const std::exception& e) {
            Log::Error(kCategory, "building scene '" + name + "' threw: " + e.what());
            if (world_.failFast()) throw;
        }
    }
    world_.WakeScene(scene);
    return &scene;
}

Scene* SceneManager::LoadMainScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error(kCategory, "unknown main scene '" + std::string(name) + "'");
        return nullptr;
    }
    Scene* scene = Build(std::string(name));
    Notify("sceneLoaded", scene->name());
    sceneLoaded.Raise(*scene, LoadSceneMode::Single);
    // A sceneLoaded handler may have begun unloading the scene, which leaves nothing to activate.
    if (!scene->isLoaded()) return nullptr;
    // The first scene became active when it was created, so that its builder can place objects.
    if (world_.activeScene() == scene) {
        world_.activeSceneChanged.Raise(nullptr, scene);
    } else {
        world_.SetActiveScene(scene);
    }
    return scene;
}

// A latency set for the name wins over the default. The minimum of 1 keeps an operation out of the
// frame that requested it: in frame 100, latency 3 gives 103 and latency 0 gives 101.
uint64_t SceneManager::DueFrame(std::string_view name) const {
    int latency = default_latency_;
    const auto it = latency_.find(name);
    if (it != latency_.end()) latency = it->second;
    return world_.time().frameCount() + static_cast<uint64_t>(std::max(latency, 1));
}

AsyncOp SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    Op op;
    op.load = true;
    op.name = std::string(name);
    op.mode = mode;
    op.op = AsyncOp::Pending("load " + op.name);
    op.seq = ++next_seq_;
    // An unknown name is queued as well, so the failure arrives through the operation and the
    // event like other outcomes. CompleteLoad looks again, so registering the scene before then
    // lets the load succeed.
    if (!HasScene(name)) {
        Log::Error(kCategory, "load of unknown scene '" + op.name + "' requested; it fails next frame");
        op.due_frame = world_.time().frameCount() + 1;
    } else {
        op.due_frame = DueFrame(name);
    }
    Notify("loadRequested", op.name);
    ops_.push_back(op);
    return op.op;
}

// Whether the scene is loaded is not checked until completion, so it may still be loading when
// this is called.
AsyncOp SceneManager::UnloadSceneAsync(std::string_view name) {
    Op op;
    op.load = false;
    op.name = std::string(name);
    op.op = AsyncOp::Pending("unload " + op.name);
    op.seq = ++next_seq_;
    op.due_frame = DueFrame(name);
    Notify("unloadRequested", op.name);
    ops_.push_back(op);
    return op.op;
}

AsyncOp SceneManager::UnloadSceneAsync(const Scene& scene) {
    AsyncOp op = UnloadSceneAsync(scene.name());
    // The last entry is the one just queued, because the overload by name notifies the observer
    // before it pushes. The id picks this very scene even if another has the same name.
    ops_.back().scene_id = scene.id();
    return op;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const { return world_.GetSceneByName(name); }
std::vector<Scene*> SceneManager::loadedScenes() const { return world_.loadedScenes(); }
Scene* SceneManager::activeScene() const { return world_.activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return world_.SetActiveScene(scene); }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return world_.activeSceneChanged; }

// Affects later requests only, since a queued operation already has its due frame.
void SceneManager::SetDefaultLatency(int frames) { default_latency_ = std::max(frames, 1); }
void SceneManager::SetLatency(std::string name, int frames) { latency_[std::move(name)] = std::max(frames, 1); }
void SceneManager::SetCompletionOrder(CompletionOrder order, std::vector<std::string> script) {
    order_ = order;
    script_ = std::move(script);
}

std::vector<SceneManager::PendingInfo> SceneManager::pending() const {
    std::vector<PendingInfo> out;
    for (const auto& op : ops_) out.push_back({op.load, op.name, op.due_frame});
    return out;
}

void SceneManager::RunPhase() {
    const uint64_t frame = world_.time().frameCount();
    std::vector<Op> due;
    std::vector<Op> later;
    for (auto& op : ops_) (op.due_frame <= frame ? due : later).push_back(std::move(op));
    // Must happen before anything completes, so that handlers append to the new queue and not to
    // the batch being worked through.
    ops_ = std::move(later);  // requests made while completing join these
    if (order_ == CompletionOrder::Reversed) {
        std::reverse(due.begin(), due.end());
    } else if (order_ == CompletionOrder::Scripted) {
        std::vector<Op> ordered;
        // Each script entry takes the earliest due operation of that name, and entries without one
        // are skipped. With A, B, C, B due and the script C, B, the order becomes C, B, A, B.
        for (const auto& name : script_) {
            auto it = std::find_if(due.begin(), due.end(), [&](const Op& op) { return op.name == name; });
            if (it == due.end()) continue;
            ordered.push_back(std::move(*it));
            due.erase(it);
        }
        for (auto& op : due) ordered.push_back(std::move(op));
        due = std::move(ordered);
    }
    for (auto& op : due) {
        try {
            Complete(op);
        } catch (const std::exception& e) {
            Log::Error(kCategory, "a scene notification for '" + op.name + "' threw: " + e.what());
            // An exception from a handler that ran after completion leaves the recorded result
            // alone.
            if (!op.op.isDone()) op.op.Complete(/*failed=*/true);
            if (world_.failFast()) throw;
        }
    }
}

void SceneManager::Complete(Op& op) {
    if (op.load) {
        CompleteLoad(op);
    } else {
        CompleteUnload(op);
    }
}

void SceneManager::CompleteLoad(Op& op) {
    if (!HasScene(op.name)) {
        op.op.Complete(/*failed=*/true);
        Notify("sceneLoadFailed", op.name);
        sceneLoadFailed.Raise(op.name);
        return;
    }
    // The old scenes go before the new one is built, so its builder runs without them. Persistent
    // scenes stay.
    if (op.mode == LoadSceneMode::Single) {
        for (Scene* s : world_.loadedScenes()) {
            if (s->persistent()) continue;
            world_.UnloadScene(*s);
            Notify("sceneUnloaded", s->name());
            sceneUnloaded.Raise(*s);
        }
    }
    Scene* scene = Build(op.name);
    op.op.Complete();
    // Done before the announcement, so sceneLoaded handlers run after the switch. LoadMainScene
    // does it the other way round.
    if (op.mode == LoadSceneMode::Single) world_.SetActiveScene(scene);
    Notify("sceneLoaded", op.name);
    sceneLoaded.Raise(*scene, op.mode);
}

void SceneManager::CompleteUnload(Op& op) {
    Scene* target = nullptr;
    for (Scene* s : world_.loadedScenes()) {
        // With an id the name is ignored; without one, the first loaded scene of that name is
        // taken.
        if (op.scene_id ? s->id() == op.scene_id : s->name() == op.name) {
            target = s;
            break;
        }
    }
    if (!target) {
        Log::Warn(kCategory, "unload of scene '" + op.name + "', which is not loaded");
        op.op.Complete(/*failed=*/true);
        Notify("sceneUnloadFailed", op.name);
        sceneUnloadFailed.Raise(op.name);
        return;
    }
    world_.UnloadScene(*target);
    op.op.Complete();
    Notify("sceneUnloaded", op.name);
    // Relies on the world keeping the scene object alive after UnloadScene, because handlers
    // receive a reference to it.
    sceneUnloaded.Raise(*target);
}

// Callers notify before raising the matching event, so the observer hears of an outcome first.
void SceneManager::Notify(std::string_view what, std::string_view name) {
    if (observer_) observer_(what, name);
}

}  // namespace engine
