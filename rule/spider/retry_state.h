/*
 * Provides the state object for the Retry type with every hook empty, so entering it does no work
 * and requests no following state.
 */
#pragma once

#include "core/base/mono_state.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Rule::Spider {

// Registered with the rule and never requested.
class RetryState : public Base::MonoState<RetryState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::RetryState";

    int Type() const override { return static_cast<int>(RuleStateType::Retry); }
    void StateActive() override {}
    void StateEnter() override {}
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

}  // namespace Client::Rule::Spider
