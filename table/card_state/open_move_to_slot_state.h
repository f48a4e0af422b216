#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Opens the card while it slides to its fan position; the end of the slide completes the state.
class OpenMoveToSlotState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::OpenMoveToSlotState";
    CardStateType StateType() const override { return CardStateType::OpenMoveToSlot; }
    void StateEnter() override;
    void StateLeave() override;

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float moveTime() const { return move_time_; }
    void SetMoveTime(float time) { move_time_ = time; }
    float openTime() const { return open_time_; }
    void SetOpenTime(float time) { open_time_ = time; }

private:
    float delay_ = 0.f;
    float move_time_ = 0.3f;
    float open_time_ = 0.1f;
};

}  // namespace Client::Object::CardState
