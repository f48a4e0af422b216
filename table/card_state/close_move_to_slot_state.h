#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Closes the card while it slides to its fan position; the end of the slide completes the state.
class CloseMoveToSlotState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::CloseMoveToSlotState";
    CardStateType StateType() const override { return CardStateType::CloseMoveToSlot; }
    void StateEnter() override;
    void StateLeave() override;

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float moveTime() const { return move_time_; }
    void SetMoveTime(float time) { move_time_ = time; }
    float closeTime() const { return close_time_; }
    void SetCloseTime(float time) { close_time_ = time; }

private:
    float delay_ = 0.f;
    float move_time_ = 0.3f;
    float close_time_ = 0.1f;
};

}  // namespace Client::Object::CardState
