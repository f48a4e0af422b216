#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "core/base/mono_state.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "table/card_state_type.h"

namespace Client::Object {
class CardImpl;
class CardObject;
class Slot;
}  // namespace Client::Object

namespace Client::Object::CardState {

// Shared part of the card's animation states: the owning scene object, the completion flag and
// a run counter that keeps callbacks of a left or re-entered run from acting.
class CardStateBase : public Client::Base::MonoState<> {
public:
    void SetOwner(CardObject* owner);
    CardObject* owner() const;
    bool nextable() const { return nextable_; }
    uint32_t generation() const { return generation_; }

    int Type() const override { return static_cast<int>(StateType()); }
    virtual CardStateType StateType() const = 0;
    void StateActive() override {}
    // Hands the card back to Idle once the work is complete.
    void StateMoveFrame() override;

protected:
    // Every entry starts a new run: nextable_ cleared, earlier callbacks disarmed.
    void BeginRun();
    // True while this run is the card's current state.
    bool IsCurrentRun(uint32_t generation) const;
    // Wraps `fn` so that it only runs for this run of this state, on a live card.
    std::function<void()> Guard(std::function<void()> fn);
    std::function<void()> CompleteHook();

    // Positions differ once their squared distance reaches 1e-10.
    static bool IsDifferentPosition(engine::Vector3 a, engine::Vector3 b);
    // The card's fan position in its pile (local).
    engine::Vector3 LocalSlotPosition() const;

    CardImpl* card() const;
    Slot* slot() const;
    int offset() const;
    void SetOffset(int order) const;

    engine::Ref<CardObject> owner_;
    bool nextable_ = false;
    uint32_t generation_ = 0;
};

}  // namespace Client::Object::CardState
