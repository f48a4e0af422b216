#pragma once

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

// A component that is the single instance of its class while it exists: set in Awake, cleared in
// OnDestroy when it still points at this one. Derived classes that override Awake or OnDestroy
// call these.
template <class T>
class Singleton : public Component {
public:
    static T* instance() { return instance_.get(); }

protected:
    void Awake() override { instance_ = Ref<T>(static_cast<T*>(this)); }
    void OnDestroy() override {
        if (instance_.handle() == handle() || !instance_) instance_.Reset();
    }

private:
    static inline Ref<T> instance_;
};

}  // namespace engine
