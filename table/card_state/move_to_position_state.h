/*
 * Holds the settings of the move and the sorting offset saved across it. The delay and time are
 * read at entry, the order flag on leaving, so changing that flag during the move still counts.
 */
#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Moves the card to its target position (world).
class MoveToPositionState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::MoveToPositionState";
    CardStateType StateType() const override { return CardStateType::MoveToPosition; }
    void StateEnter() override;
    void StateLeave() override;

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    bool keepOrder() const { return keep_order_; }
    void SetKeepOrder(bool keep_order) { keep_order_ = keep_order; }

private:
    float delay_ = 0.f;
    float time_ = 0.3f;
    bool keep_order_ = false;
    // The offset found at entry; it has a meaning only between entry and leaving, which resets it.
    int offset_order_ = 0;
};

}  // namespace Client::Object::CardState
