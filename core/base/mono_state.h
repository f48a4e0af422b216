#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/world.h"

namespace Client::Base {

template <class TObject = void>
class MonoState;

// One state of a MonoStateMachine. Its object is active exactly while it is the current state.
template <>
class MonoState<void> : public MonoCache {
public:
    virtual void Init() {}
    virtual int Type() const = 0;
    // Once per machine Init, after every state is registered.
    virtual void StateActive() = 0;
    virtual void StateEnter() = 0;
    virtual void StateLeave() = 0;
    virtual void StateMoveFrame() = 0;
};

// A state that is also the single instance of its class.
template <class TObject>
class MonoState : public MonoState<void> {
public:
    // Found by a search of the loaded scenes when not stored yet.
    static TObject* instance() {
        if (!instance_) {
            if (engine::World* world = engine::World::Current()) instance_ = world->FindObjectOfType<TObject>();
        }
        return instance_.get();
    }
    static bool IsValid() { return static_cast<bool>(instance_); }

    void Init() override { instance_ = static_cast<TObject*>(this); }

private:
    static inline engine::Ref<TObject> instance_;
};

}  // namespace Client::Base
