#pragma once

#include "core/base/mono_state.h"
#include "scenes/game/fsm_type.h"

namespace Client::Scene::Game::FSM {

// The title start-up; a stand-in that only marks its entry until the title flow is built.
class TitleState : public Base::MonoState<TitleState> {
public:
    int Type() const override { return static_cast<int>(FSMType::Title); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Scene::Game::FSM
