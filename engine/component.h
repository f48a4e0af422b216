#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/component_registry.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Object;
class Transform;
class World;

// Base of every behaviour attached to an object. The World calls the hooks at fixed points of
// the frame: Awake once at the first effective activation, OnEnable/OnDisable around the time
// the component is enabled on an active object, Start once before its first Update, OnDestroy
// once at the end of the frame in which it was destroyed (or at scene unload and teardown).
class Component {
public:
    virtual ~Component();

    Handle handle() const { return handle_; }
    // From the same counter as objects' creation numbers: a stable tie-break.
    uint64_t creationNumber() const { return creation_number_; }
    Object& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake, enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyed() const { return destroyed_; }
    bool awake() const { return awake_; }
    bool started() const { return started_; }

    // Update order: lower first; ties by wake order. Read once, when the component wakes.
    virtual int UpdatePriority() const { return 0; }

    // Registered type name, for logs and traces.
    const std::string& typeName() const;

    // Routines owned by this component stop when it is destroyed or its object goes inactive.
    // Refused (empty handle, warning) on an inactive or destroyed owner.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `fn` after `seconds` of game time, never within this call (even for 0).
    RoutineHandle Invoke(double seconds, std::function<void()> fn, InvokePolicy policy = InvokePolicy::CancelOnDisable);
    void CancelInvoke(RoutineHandle handle) { StopRoutine(handle); }

    // Lets events skip handlers whose receiver was destroyed.
    std::function<bool()> EventLiveness() const;

protected:
    Component() = default;
    // Copies carry no identity: Instantiate copies the fields of derived types through this.
    Component(const Component&) = delete;
    Component& operator=(const Component&) { return *this; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class Object;

    Handle handle_;
    Object* object_ = nullptr;
    mutable const ComponentType* type_ = nullptr;
    uint64_t creation_number_ = 0;
    uint64_t wake_order_ = 0;
    int update_priority_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool faulted_ = false;
};

}  // namespace engine
