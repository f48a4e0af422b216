#pragma once

#include "engine/tween.h"
#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// The card's flight in the win animation, along the table's win path. Never completes.
class MovePathState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::MovePathState";
    static constexpr float kApproachTime = 0.1f;
    static constexpr const char* kSoundKey = "KEY_CARD_SEQ_MOVE_SPIDER";

    CardStateType StateType() const override { return CardStateType::MovePath; }
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override {}

    bool isRunning() const;
    // Stops the flight where it is.
    void Stop();

private:
    engine::TweenHandle seq_{};
};

}  // namespace Client::Object::CardState
