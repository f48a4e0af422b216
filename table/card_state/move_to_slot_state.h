#pragma once

#include "core/base/invoker_manager.h"
#include "table/card_state/card_state_base.h"

namespace Client::Object::CardState {

// Slides the card to its fan position in its pile. A fallback completes the state should the
// move never end.
class MoveToSlotState final : public CardStateBase {
public:
    static constexpr const char* kTypeName = "Client::Object::CardState::MoveToSlotState";
    // Added to the delay and the move time before the fallback fires.
    static constexpr float kFallbackMargin = 1.f;

    CardStateType StateType() const override { return CardStateType::MoveToSlot; }
    void StateEnter() override;
    void StateLeave() override;

    float delay() const { return delay_; }
    void SetDelay(float delay) { delay_ = delay; }
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }
    bool keepOrder() const { return keep_order_; }
    void SetKeepOrder(bool keep_order) { keep_order_ = keep_order; }
    bool isFallbackPending() const;

private:
    void CancelFallback();

    float delay_ = 0.f;
    float time_ = 0.3f;
    bool keep_order_ = false;
    int offset_order_ = 0;
    Client::Base::InvokerManager::InvokeHandle fallback_{};
};

}  // namespace Client::Object::CardState
