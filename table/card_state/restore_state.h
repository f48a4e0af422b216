#pragma once

#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Brings the face in line with the face-up flag and slides the card back to its fan position.
class RestoreState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::RestoreState";
    CardStateType StateType() const override { return CardStateType::Restore; }
    void StateEnter() override;
    void StateLeave() override;

    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    bool keepOrder() const { return keep_order_; }
    void SetKeepOrder(bool keep_order) { keep_order_ = keep_order; }
    bool unuseOrder() const { return unuse_order_; }
    void SetUnuseOrder(bool unuse_order) { unuse_order_ = unuse_order; }

private:
    float time_ = 0.3f;
    bool keep_order_ = false;
    bool unuse_order_ = false;
    int offset_order_ = 0;
};

}  // namespace Client::Object::CardState
