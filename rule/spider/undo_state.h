#pragma once

#include "core/base/mono_state.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Rule::Spider {

// Sends the undo to the engine on entry and plays the newest recorded action backward.
class UndoState : public Base::MonoState<UndoState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::UndoState";

    int Type() const override { return static_cast<int>(RuleStateType::Undo); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Rule::Spider
