#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Starts a slide back to the fan position and returns to Idle within its entry.
class RepositionState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::RepositionState";
    CardStateType StateType() const override { return CardStateType::Reposition; }
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}

    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }

private:
    float time_ = 0.3f;
};

}  // namespace Client::Object::CardState
