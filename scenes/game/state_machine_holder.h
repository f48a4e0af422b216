#pragma once

#include "core/base/mono_state_machine.h"
#include "engine/base/log.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Scene::Game {

// A scene component that holds one state machine and forwards to it with the machine's state
// type. Requests never switch at once: the machine enters a requested state at its next tick.
template <class Derived, class TYPE>
class StateMachineHolder : public engine::Singleton<Derived> {
public:
    using engine::Singleton<Derived>::instance;

    void Init() {
        if (auto* m = Machine()) m->Init();
    }
    void UnInit() {
        if (auto* m = Machine()) m->UnInit();
    }
    void MoveFrame() {
        if (auto* m = Machine()) m->MoveFrame();
    }
    // A type without a state changes nothing; a later request in the same frame replaces this one.
    void SetNextState(TYPE type) {
        if (auto* m = Machine()) m->SetNextState(static_cast<int>(type), false);
    }
    bool IsCurrentState(TYPE type) const {
        const Base::MonoStateMachine* m = state_machine_.get();
        return m && m->IsCurrStateType(static_cast<int>(type));
    }
    // None when no state has the type or it is not a T.
    template <class T>
    T* GetState(TYPE type) const {
        const Base::MonoStateMachine* m = state_machine_.get();
        return m ? dynamic_cast<T*>(m->GetState(static_cast<int>(type))) : nullptr;
    }

    Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }
    void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_ = machine; }

private:
    Base::MonoStateMachine* Machine() const {
        Base::MonoStateMachine* m = state_machine_.get();
        if (!m) engine::Log::Once("StateMachineHolder.machine", engine::LogLevel::Error, "game", "a state-machine holder has no machine");
        return m;
    }

    engine::Ref<Base::MonoStateMachine> state_machine_;
};

}  // namespace Client::Scene::Game
