/*
 * Holds the settings of the deal and ties them to the Deploy state. The delay and move time are
 * read at entry, but the open time and the order flag only when the move ends, so a change made
 * during the move still counts.
 */
#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Deals the card out: a move to its target position, then a flip face up.
class DeployState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::DeployState";
    CardStateType StateType() const override { return CardStateType::Deploy; }
    void StateEnter() override;
    // The move's callback settles the sorting offset, not the leaving.
    void StateLeave() override {}

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float moveTime() const { return move_time_; }
    void SetMoveTime(float time) { move_time_ = time; }
    float openTime() const { return open_time_; }
    void SetOpenTime(float time) { open_time_ = time; }
    bool keepOrder() const { return keep_order_; }
    void SetKeepOrder(bool keep_order) { keep_order_ = keep_order; }

private:
    float delay_ = 0.f;
    float move_time_ = 0.3f;
    float open_time_ = 0.1f;
    // If true, the offset found at entry comes back after the move and lasts until Idle clears it.
    bool keep_order_ = false;
};

}  // namespace Client::Object::CardState
