#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

// Lifecycle hooks, as reported to a hook observer (traces).
enum class Hook {
    Awake,
    OnEnable,
    Start,
    Update,
    OnDisable,
    OnDestroy,
    OnApplicationPause,
    OnApplicationFocus,
    OnApplicationQuit,
};
std::string_view HookName(Hook hook);

// Owns every scene, object and component, the handle table, the clocks and the routines, and runs
// the lifecycle: wake on first effective activation, Start before the first Update, Update by
// (priority, wake order), destroy at the call with the hooks and the memory at the end of the frame.
// One World is current at a time; Refs resolve against it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // --- Scenes, in load order.
    // A new scene. `wake` false leaves it asleep until WakeScene (a builder fills it first).
    Scene& CreateScene(std::string name, bool wake = true);
    // Wakes every object of the scene: all Awake, then all OnEnable, pre-order.
    void WakeScene(Scene& scene);
    // Out of every query at once; OnDisable and OnDestroy now, children first; memory at frame end.
    void UnloadScene(Scene& scene);
    std::vector<Scene*> loadedScenes() const;
    Scene* FindScene(uint64_t id) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* activeScene() const { return active_scene_; }
    // Raises activeSceneChanged(previous, next) when it changes.
    bool SetActiveScene(Scene* scene);
    Event<Scene*, Scene*> activeSceneChanged;

    // --- Objects.
    // Null parent: the root of the active scene (an error without one).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    Object* CreateObjectIn(Scene& scene, std::string name);
    // A root outside every scene: never awake, out of every query; a source for Instantiate.
    Object* CreateTemplate(std::string name);
    // Deep copy of `original` with its components; references into the copied subtree point at
    // the copies. Awake and enabled (its active part) before it returns; it starts next Start phase.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* InstantiateIn(const Object& original, Scene& scene);
    template <class T>
    T* Instantiate(const T& component, Object* parent = nullptr);
    // A component from the registry by type name, its fields read from JSON (template data).
    // Unknown types, unknown fields and unreadable values log an error; defaults are kept.
    Component* AddComponentByName(Object& object, std::string_view type_name, const nlohmann::json& fields = {});
    // Moves a root object into the scene that no Single load unloads.
    static constexpr std::string_view kPersistentSceneName = "DontDestroyOnLoad";
    void MarkPersistent(Object& root);
    // The object and its current subtree become invalid at once; hooks and memory at frame end.
    void Destroy(Object* object);
    void Destroy(Component* component);

    // --- Lookup over loaded scenes, in load order then pre-order.
    Object* FindWithTag(std::string_view tag) const;  // active objects only
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    Object* Find(std::string_view path) const;  // "Root/Child", inactive included
    template <class T>
    T* FindObjectOfType() const;  // inactive included
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    void ForEachObject(const std::function<void(Object&)>& fn) const;

    // --- Frame phases and broadcasts, driven by the engine.
    void RunStartPhase();
    void RunUpdatePhase();
    void RunRoutinePhase() { routines_.RunPhase(); }
    // Runs the hooks of what was destroyed this frame and frees it.
    void FreeDestroyed();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();
    // Tears every scene down (OnDisable, OnDestroy) and frees everything.
    void TearDown();

    // --- Observation and errors.
    using HookObserver = std::function<void(const Component&, Hook)>;
    void SetHookObserver(HookObserver observer) { hook_observer_ = std::move(observer); }
    // A hook that throws is logged with its component, which is stopped (no more Start or Update);
    // with fail-fast the exception goes on to the caller.
    void SetFailFast(bool fail_fast) { fail_fast_ = fail_fast; }
    bool failFast() const { return fail_fast_; }

    // --- Handles (used by Object, Component and Ref).
    Object* ResolveObject(Handle handle) const;
    Component* ResolveComponent(Handle handle) const;
    size_t liveObjectCount() const { return live_objects_; }
    size_t pendingDestroyCount() const { return pending_objects_.size() + pending_components_.size(); }

private:
    friend class Object;
    friend class Component;

    struct Slot {
        uint32_t generation = 0;
        Object* object = nullptr;
        Component* component = nullptr;
    };

    Handle Allocate(Object* object);
    Handle Allocate(Component* component);
    void Release(Handle& handle);
    uint64_t NextCreationNumber() { return ++creation_counter_; }

    std::unique_ptr<Object> NewObject(std::string name);
    std::unique_ptr<Object> Detach(Object& object);
    void AttachRoot(std::unique_ptr<Object> object, Scene* scene);
    void AttachChild(std::unique_ptr<Object> object, Object& parent);
    static void AssignScene(Object& object, Scene* scene);

    void RefreshActivation(std::span<Object* const> roots);
    void Recompute(Object& object, std::vector<Object*>& activated, std::vector<Object*>& deactivated);
    void Wake(Component& component);
    void SyncLive(Component& component);
    void AttachComponent(Object& object, std::unique_ptr<Component> component);
    void Invalidate(Object& root);
    void InvalidateComponent(Component& component);
    void RunFinalHooks(Object& root);
    void RunFinalHooks(Component& component);
    void Broadcast(Hook hook, bool value);
    bool Call(Component& component, Hook hook, bool value = false);
    bool StartEligible(const Component& c) const;
    std::unique_ptr<Object> CloneTree(const Object& source, std::vector<std::pair<const Object*, Object*>>& objects,
                                      std::vector<std::pair<const Component*, Component*>>& components);
    Object* InstantiateInto(const Object& original, Object* parent, Scene* scene);
    Component* InstantiateAndMap(const Object& original, const Component& component, Object* parent);

    Time time_;
    RoutineScheduler routines_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    uint64_t creation_counter_ = 0;
    uint64_t wake_counter_ = 0;
    uint64_t scene_counter_ = 0;
    size_t live_objects_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::unique_ptr<Scene>> pending_scenes_;
    std::vector<std::unique_ptr<Object>> templates_;
    std::vector<std::unique_ptr<Object>> pending_objects_;
    std::vector<std::unique_ptr<Component>> pending_components_;
    Scene* active_scene_ = nullptr;

    std::vector<Component*> pending_start_;  // wake order
    std::vector<Component*> update_order_;   // (priority, wake order)

    HookObserver hook_observer_;
    bool fail_fast_ = false;
};

template <class T>
T* World::Instantiate(const T& component, Object* parent) {
    return static_cast<T*>(InstantiateAndMap(component.object(), component, parent));
}

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](Object& o) {
        if (!found) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObject([&](Object& o) {
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
