/*
 * Gives the main scene one access point to its state machine, which the scene builder sets and
 * MainManager, the intro and others reach through instance().
 */
#pragma once

#include "core/base/mono_state_machine.h"
#include "core/scene/main/fsm_type.h"
#include "engine/handle.h"
#include "engine/singleton.h"

namespace Client::Scene::Main {

// Owner of the main state machine (intro, then game). Every switch is immediate.
class MainFSM : public engine::Singleton<MainFSM> {
public:
    void Init();
    void UnInit();
    void MoveFrame();
    void SetNextState(FSMType type);
    // Null when no machine is set and also when the state found is not a T, so callers must check
    // the result.
    template <class T>
    T* GetState(FSMType type) const {
        Base::MonoStateMachine* machine = state_machine_.get();
        return machine ? dynamic_cast<T*>(machine->GetState(static_cast<int>(type))) : nullptr;
    }

    Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }
    void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_ = machine; }

private:
    // Read through get() and tested for null before use, since it stays empty until
    // SetStateMachine is called.
    engine::Ref<Base::MonoStateMachine> state_machine_;
};

}  // namespace Client::Scene::Main
