#pragma once

#include <functional>

#include "core/base/mono_state.h"
#include "engine/handle.h"
#include "rule/spider/rule_state_type.h"

namespace Client::Object {
class Card;
class CardManager;
class Slot;
class SlotManager;
}  // namespace Client::Object

namespace Client::Rule::Spider {

// Listens to the table while it is current and turns a tap, a drop or a stock tap into one
// request. Touches in any other state reach no handler: they are dropped, not queued. Each
// visit takes one request; every later handler of the visit returns at once.
class WaitInputState : public Base::MonoState<WaitInputState> {
public:
    static constexpr const char* kTypeName = "Client::Rule::Spider::WaitInputState";

    int Type() const override { return static_cast<int>(RuleStateType::WaitInput); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override {}

    // One automatic step: a random movable card with a target, else a deal. `draw` gives a
    // uniform integer in [0, n).
    void AutoSelectCard(const std::function<int(int)>& draw);

    void OnSelectCard(Object::Card& card);
    void OnDragCardBegin(Object::Card& card);
    void OnDragCardStay(Object::Card& card);
    void OnDragCardEnd(Object::Card& card);
    void OnSelectSlot(Object::Slot& slot);
    void OnDropCard(Object::Slot& slot, Object::Card& card);

    bool hasRequested() const { return requested_; }

private:
    // No request made in this visit and none pending.
    bool CanRequest() const;
    void RequestMove(Object::Card& key_card, const Object::Slot& target);
    void Request(RuleStateType state);

    engine::Ref<Object::CardManager> cards_;
    engine::Ref<Object::SlotManager> slots_;
    bool requested_ = false;
};

}  // namespace Client::Rule::Spider
