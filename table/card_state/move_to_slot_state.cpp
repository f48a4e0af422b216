/*
 * Slides the card to its place in the pile and completes on whichever comes first, the end of the
 * move or a timed fallback. Both callbacks are guarded by the run and set nextable_. The pending
 * timer is kept in fallback_ and is cancelled by the end of the move, by leaving and by a new
 * entry.
 */
#include "table/card_state/move_to_slot_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

bool MoveToSlotState::isFallbackPending() const {
    const auto* invoker = Client::Base::InvokerManager::instance();
    return invoker && !fallback_.IsNull() && invoker->IsInvoking(fallback_);
}

void MoveToSlotState::CancelFallback() {
    if (fallback_.IsNull()) return;
    if (auto* invoker = Client::Base::InvokerManager::instance()) invoker->CancelInvoke(fallback_);
    fallback_ = {};
}

void MoveToSlotState::StateEnter() {
    BeginRun();
    CancelFallback();
    CardObject* o = owner();
    if (!o) return;
    // Saved before the pile check, because StateLeave uses it in either case.
    offset_order_ = offset();
    // A card in no pile has no place to go.
    if (!slot()) {
        nextable_ = true;
        return;
    }
    // Local, so that the card follows its pile should the pile move during the slide.
    const engine::Vector3 target = LocalSlotPosition();
    SetOffset(offset_order_ + 1000);
    if (auto* invoker = Client::Base::InvokerManager::instance()) {
        // With the defaults the timer is due at 0 + 0.3 + 1 = 1.3. It is set before the move
        // starts, so that a move ending at once finds it to cancel.
        fallback_ = invoker->Invoke(delay_ + time_ + kFallbackMargin, Guard([this] {
                                        // The timer has fired, so there is nothing left to cancel.
                                        fallback_ = {};
                                        nextable_ = true;
                                    }));
    }
    o->MoveToLocalPosition(target, delay_, time_, Guard([this] {
                               CancelFallback();
                               nextable_ = true;
                           }));
}

void MoveToSlotState::StateLeave() {
    CancelFallback();
    SetOffset(keep_order_ ? offset_order_ : 0);
    offset_order_ = 0;
}

}  // namespace Client::Object::CardState
