/*
 * Holds the size and timing of the shake, both read at entry, and the handle of its tween
 * sequence.
 */
#pragma once

#include "engine/tween.h"
#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// A short sideways shake: the card has no legal target.
class NotifyState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::NotifyState";
    CardStateType StateType() const override { return CardStateType::Notify; }
    void StateEnter() override;
    void StateLeave() override;

    float posX() const { return pos_x_; }
    void SetPosX(float pos_x) { pos_x_ = pos_x; }
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    bool isRunning() const;
    void Stop();

private:
    // The swing to either side of the starting x; a sweep from side to side covers twice this,
    // 0.12.
    float pos_x_ = 0.06f;
    // The time of one full sweep; the first and last moves, half as long, take half of it.
    float time_ = 0.05f;
    engine::TweenHandle seq_{};
};

}  // namespace Client::Object::CardState
