/*
 * Holds the settings of the take-back. The delay and close time are read at entry, the move time
 * when the flip ends and the order flag when the move ends; a change made before that point still
 * counts.
 */
#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Takes a dealt card back: a flip face down, then a move to its target position.
class UndeployState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::UndeployState";
    CardStateType StateType() const override { return CardStateType::Undeploy; }
    void StateEnter() override;
    // The move's callback settles the sorting offset, not the leaving.
    void StateLeave() override {}

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float moveTime() const { return move_time_; }
    void SetMoveTime(float time) { move_time_ = time; }
    float closeTime() const { return close_time_; }
    void SetCloseTime(float time) { close_time_ = time; }
    bool keepOrder() const { return keep_order_; }
    void SetKeepOrder(bool keep_order) { keep_order_ = keep_order; }

private:
    // Comes before the flip only; the move follows without a wait, so the defaults take 0 + 0.1 +
    // 0.3 = 0.4 in all.
    float delay_ = 0.f;
    float move_time_ = 0.3f;
    float close_time_ = 0.1f;
    bool keep_order_ = false;
};

}  // namespace Client::Object::CardState
