/*
 * Shakes the card along its local x with a tween sequence whose end completes the state. The
 * running shake is kept in seq_, and both a new entry and leaving kill it. Leaving also sets a
 * card in a pile back on its fan position, so a shake cut short leaves no shift.
 */
#include "table/card_state/notify_state.h"

#include "table/card.h"
#include "table/card_object.h"

namespace Client::Object::CardState {

bool NotifyState::isRunning() const {
    const engine::TweenManager* tweens = engine::TweenManager::Current();
    return tweens && tweens->IsAlive(seq_);
}

void NotifyState::Stop() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(seq_);
    seq_ = {};
}

void NotifyState::StateEnter() {
    BeginRun();
    Stop();
    CardObject* o = owner();
    if (!o) return;
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        // No sequence can run to call the hook, so the state completes at once.
        nextable_ = true;
        return;
    }
    const float x0 = o->localPosition().x;
    const float p = pos_x_;
    const float t = time_;
    const engine::Ref<engine::Object> me(&o->object());
    engine::Tween seq = tweens->Sequence();
    // With the defaults and x0 = 1 the card goes to 1.06, 0.94, 1.06, 0.94 and back to 1, in 0.025
    // + 3 * 0.05 + 0.025 = 0.2.
    seq.Append(tweens->MoveLocalX(me, x0 + p, t / 2.f));
    seq.Append(tweens->MoveLocalX(me, x0 - p, t));
    seq.Append(tweens->MoveLocalX(me, x0 + p, t));
    seq.Append(tweens->MoveLocalX(me, x0 - p, t));
    seq.Append(tweens->MoveLocalX(me, x0, t / 2.f));
    seq.OnComplete(CompleteHook());
    seq_ = seq.handle();
}

void NotifyState::StateLeave() {
    Stop();
    if (slot()) {
        if (CardObject* o = owner()) o->SetLocalPosition(LocalSlotPosition());
    }
}

}  // namespace Client::Object::CardState
