#pragma once

#include "core/base/mono_state.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Rule::Spider {

// Sends the held run's move to the engine on entry; plays an accepted move, sends a refused
// run back.
class MoveCardState : public Base::MonoState<MoveCardState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::MoveCardState";

    int Type() const override { return static_cast<int>(RuleStateType::MoveCard); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override { target_slot_uid_ = 0; }
    void StateMoveFrame() override {}

    int targetSlotUID() const { return target_slot_uid_; }
    void SetTargetSlotUID(int slot_uid) { target_slot_uid_ = slot_uid; }

private:
    int target_slot_uid_ = 0;
};

}  // namespace Client::Rule::Spider
