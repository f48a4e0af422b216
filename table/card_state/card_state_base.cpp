/*
 * Gives the card's states their run bookkeeping and null-tolerant access to the card. A state's
 * entry calls BeginRun and hands wrapped callbacks to moves, flips or timers; completion sets
 * nextable_, and the next StateMoveFrame asks the card for Idle. A callback acts only while its
 * captured run number matches and its state is still the machine's current one.
 */
#include "table/card_state/card_state_base.h"

#include "table/card.h"
#include "table/card_object.h"
#include "table/slot.h"

namespace Client::Object::CardState {

CardObject* CardStateBase::owner() const { return owner_.get(); }

void CardStateBase::SetOwner(CardObject* owner) {
    owner_ = owner;
    // A new owner disarms whatever the old one left pending.
    ++generation_;
}

void CardStateBase::StateMoveFrame() {
    if (!nextable_) return;
    if (CardObject* o = owner_.get()) o->SetNextState(CardStateType::Idle);
}

void CardStateBase::BeginRun() {
    ++generation_;
    nextable_ = false;
}

bool CardStateBase::IsCurrentRun(uint32_t generation) const {
    if (generation != generation_) return false;
    const CardObject* o = owner_.get();
    const auto* machine = o ? o->stateMachine() : nullptr;
    return machine && machine->currState() == this;
}

// The run number is captured when the wrapper is made, so this must follow BeginRun: a wrapper
// made in run 4 does nothing once a re-entry has begun run 5.
std::function<void()> CardStateBase::Guard(std::function<void()> fn) {
    return [self = engine::Ref<CardStateBase>(this), run = generation_, fn = std::move(fn)] {
        const CardStateBase* state = self.get();
        if (state && state->IsCurrentRun(run) && fn) fn();
    };
}

std::function<void()> CardStateBase::CompleteHook() {
    return Guard([this] { nextable_ = true; });
}

bool CardStateBase::IsDifferentPosition(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    // Works on the squared length: a gap of 0.00002 gives 4e-10 and counts, 0.000005 gives 2.5e-11
    // and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f;
}

engine::Vector3 CardStateBase::LocalSlotPosition() const {
    const CardImpl* c = card();
    const Slot* s = slot();
    // Without a pile this is the card's current local position, without a card the zero vector.
    return s && c ? s->GetCardLocalPositionByCard(*c) : (c ? c->localPosition() : engine::Vector3{});
}

CardImpl* CardStateBase::card() const {
    const CardObject* o = owner_.get();
    return o ? o->ownerImpl() : nullptr;
}

Slot* CardStateBase::slot() const {
    const CardImpl* c = card();
    return c ? c->slot() : nullptr;
}

int CardStateBase::offset() const {
    const CardImpl* c = card();
    return c ? c->offsetSortingOrder() : 0;
}

void CardStateBase::SetOffset(int order) const {
    if (CardImpl* c = card()) c->SetOffsetSortingOrder(order);
}

}  // namespace Client::Object::CardState
