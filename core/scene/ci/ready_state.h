/*
 * Declares the intro's opening state, which acts on entry and leaves its other hooks empty.
 */
#pragma once

#include "core/base/mono_state.h"
#include "core/scene/ci/fsm_type.h"

namespace Client::Scene::CI::FSM {

class ReadyState : public Base::MonoState<ReadyState> {
public:
    // Has to equal the number CIFSM::SetNextState passes for Ready.
    int Type() const override { return static_cast<int>(FSMType::Ready); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Scene::CI::FSM
