#pragma once

#include "core/base/mono_state.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Rule::Spider {

// Ends the game as won on entry and waits for the next StartGame.
class ResultState : public Base::MonoState<ResultState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::ResultState";

    int Type() const override { return static_cast<int>(RuleStateType::Result); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Rule::Spider
