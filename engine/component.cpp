/*
 * Gives a component its link to the world: enabling, routines, delayed calls and its registered
 * name go through the owning object. Calls that start work are refused with a warning and an empty
 * handle when the owner is not fit for it, while stopping without an object does nothing.
 */
#include "engine/component.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
    // The world is reached through the object, so the object must still exist when an attached
    // component is deleted.
    if (handle_ && object_) object_->world().Release(handle_);
}

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    // Set before SyncLive, so the world works from the new value.
    enabled_ = enabled;
    if (object_) object_->world().SyncLive(*this);
}

const std::string& Component::typeName() const {
    static const std::string kUnknown = "Component";
    // typeid on *this yields the concrete class. Only a successful lookup is cached; an
    // unregistered type is looked up again next time.
    if (!type_) type_ = ComponentRegistry::Find(std::type_index(typeid(*this)));
    return type_ ? type_->name : kUnknown;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag is not tested: a disabled component on an active object may
    // start a routine.
    if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
        Log::Warn("routine", "StartRoutine refused: " + typeName() + " on '" +
                                 (object_ ? object_->name() : std::string("?")) + "' is not active");
        return {};
    }
    return object_->world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (object_) object_->world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (object_) object_->world().routines().StopRoutinesOfOwner(*this);
}

RoutineHandle Component::Invoke(double seconds, std::function<void()> fn, InvokePolicy policy) {
    // KeepWhenDisabled waives only the live test; a destroyed or unattached component is still
    // refused.
    const bool allowed = !destroyed_ && object_ && (policy == InvokePolicy::KeepWhenDisabled || live_);
    if (!allowed) {
        Log::Warn("routine", "Invoke refused: " + typeName() + " is not active and enabled");
        return {};
    }
    return object_->world().routines().Invoke(*this, seconds, std::move(fn), policy);
}

std::function<bool()> Component::EventLiveness() const {
    // The check captures the handle by value and not `this`, so it can be called after the
    // component is gone.
    const Handle h = handle_;
    return [h] { return detail::ResolveComponent(h) != nullptr; };
}

}  // namespace engine
