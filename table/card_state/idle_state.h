#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// At rest: the drawing order is the pile's alone.
class IdleState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::IdleState";
    CardStateType StateType() const override { return CardStateType::Idle; }
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Object::CardState
