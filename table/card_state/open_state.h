/*
 * Holds the delay and length of the flip, both read at entry, so a change made during a flip waits
 * for the next one.
 */
#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Flips the card face up.
class OpenState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::OpenState";
    CardStateType StateType() const override { return CardStateType::Open; }
    void StateEnter() override;
    // Entry does not touch the sorting offset, so there is none to put back.
    void StateLeave() override {}

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }

private:
    float delay_ = 0.f;
    float time_ = 0.1f;
};

}  // namespace Client::Object::CardState
