/*
 * Drives a card's behaviour through a state machine and two tween sequences, one for moving and
 * one for flipping. Init finds the parts in the card's object tree, gives each state this card and
 * starts the machine; UnInit takes this apart again, and state changes go through SetNextState in
 * between. Each sequence has a single handle, so a new move or flip has to end the running one
 * before it stores its own. Parts are weakly held and tested at each use, so a template without a
 * skin, collider or sorting group still works, minus that part's effect.
 */
#include "table/card_object.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/object.h"
#include "engine/sorting_group.h"
#include "table/card.h"
#include "table/card_skin_object.h"
#include "table/card_state/card_state_base.h"
#include "table/card_state/card_state_template.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "CardObject";
// Resting scale of the card's own object. The card's size is applied through the skin instead, so
// a flip can take X from 1 to 0 and back without knowing the size.
constexpr engine::Vector3 kUnitScale{1.f, 1.f, 1.f};
}  // namespace

Card* CardObject::owner() const { return owner_; }

Slot* CardObject::slot() const { return owner_ ? owner_->slot() : nullptr; }

CardSkinObject* CardObject::cardSkinObject() const { return skin_object_.get(); }

bool CardObject::isOpenedSkin() const { return opened_skin_; }

// With a machine, its current state is the truth and no current state reads as Idle.
// curr_state_type_ counts only without a machine, which is also the only case in which
// SetNextState writes it.
CardStateType CardObject::currStateType() const {
    const auto* machine = state_machine_.get();
    if (!machine) return curr_state_type_;
    const auto* state = machine->currState();
    return state ? static_cast<CardStateType>(state->Type()) : CardStateType::Idle;
}

CardStateType CardObject::nextStateType() const {
    const auto* machine = state_machine_.get();
    const auto* state = machine ? machine->nextState() : nullptr;
    return state ? static_cast<CardStateType>(state->Type()) : CardStateType::Reposition;
}

// The start delay counts as moving too, because it is an interval inside the same sequence.
bool CardObject::isMoving() const {
    const engine::TweenManager* tweens = engine::TweenManager::Current();
    return tweens && tweens->IsAlive(move_seq_);
}

bool CardObject::isFlipping() const {
    const engine::TweenManager* tweens = engine::TweenManager::Current();
    return tweens && tweens->IsAlive(open_seq_);
}

void CardObject::FindParts() {
    engine::Object& root = object();
    state_machine_ = root.GetComponentInChildren<Client::Base::MonoStateMachine>();
    skin_object_ = root.GetComponentInChildren<CardSkinObject>();
    sorting_group_ = root.GetComponent<engine::SortingGroup>();
    box_collider_ = root.GetComponent<engine::BoxCollider2D>();
}

// The order matters: states need their card before the machine starts, and the tint can reach the
// face pictures only after the skin's own Init has found them.
void CardObject::Init(CardImpl* owner) {
    owner_ = owner;
    FindParts();
    if (!state_machine_) {
        engine::Log::Error(kCategory, "card '" + object().name() + "' has no state machine; the states are added");
        state_machine_ = CardState::CardStateTemplate::Build(object());
    }
    if (auto* machine = state_machine_.get()) {
        std::vector<Client::Base::MonoStateMachine::StateRef> states;
        engine::Object& holder = machine->object();
        // Only direct children of the machine's object are looked at; a child without a card state
        // is skipped, not an error.
        for (size_t i = 0; i < holder.childCount(); ++i) {
            auto* state = holder.child(i)->GetComponent<CardState::CardStateBase>();
            if (!state) continue;
            state->SetOwner(this);
            states.emplace_back(state);
        }
        machine->SetTempStateList(std::move(states));
        machine->Init();
    }
    // Resets opened_skin_, on which the tint and the next flip depend. The skin's Init below ends
    // by showing the back, so flag and picture agree.
    ShowFace(false);
    if (CardSkinObject* skin = skin_object_.get()) skin->Init(owner);
    RefreshBgColor();
}

void CardObject::UnInit() {
    if (auto* machine = state_machine_.get()) {
        // The machine goes first, while its states still have their card. Tweens are stopped after
        // it, so one started while leaving a state is stopped as well.
        machine->UnInit();
        engine::Object& holder = machine->object();
        for (size_t i = 0; i < holder.childCount(); ++i) {
            if (auto* state = holder.child(i)->GetComponent<CardState::CardStateBase>()) state->SetOwner(nullptr);
        }
    }
    StopMove();
    StopFlip();
    if (CardSkinObject* skin = skin_object_.get()) skin->UnInit();
    onSelect.Clear();
    onDragBegin.Clear();
    onDragStay.Clear();
    onDragEnd.Clear();
    onChangedState.Clear();
    // Also ends the delivery loop in SetNextState when a handler tears the card down, since no
    // index is below zero.
    pending_count_ = 0;
    owner_ = nullptr;
}

void CardObject::MoveFrame() {
    if (auto* machine = state_machine_.get()) machine->MoveFrame();
}

void CardObject::SetNextState(CardStateType state_type) {
    // Queued before the machine switches, so an outer switch precedes those made inside it: if
    // entering A switches to B, the queue holds A, B. Slots are reused only after a full delivery,
    // so the eight cover the whole chain, handlers' switches included; beyond that the switch
    // still happens but raises no event.
    if (pending_count_ < pending_events_.size()) {
        pending_events_[pending_count_++] = state_type;
    } else {
        engine::Log::Error(kCategory, "card '" + object().name() + "': switches nested too deep");
    }
    ++switch_depth_;
    if (auto* machine = state_machine_.get()) {
        machine->SetNextState(static_cast<int>(state_type), true);
    } else {
        curr_state_type_ = state_type;
    }
    --switch_depth_;
    // A nested call leaves its event to the outermost one, and a call from a handler leaves it to
    // the loop already running.
    if (switch_depth_ > 0 || delivering_) return;
    // Handlers may switch again; their events join the end of the queue.
    delivering_ = true;
    // The count is read again on each pass, which is how events added by handlers are reached.
    for (size_t i = 0; i < pending_count_; ++i) onChangedState.Raise(pending_events_[i]);
    pending_count_ = 0;
    delivering_ = false;
}

// With an original size of 260 by 360, a size of 130 by 180 and 100 pixels per unit, the collider
// becomes 1.3 by 1.8 and the skin scale 0.5 by 0.5.
void CardObject::SetCardSize(engine::Vector2 size, float pixels_per_unit) {
    const float ppu = pixels_per_unit > 0.f ? pixels_per_unit : 1.f;
    collider_size_ = size / ppu;
    if (engine::BoxCollider2D* collider = box_collider_.get()) collider->SetSize(collider_size_);
    size_ = size;
    const engine::Vector2 original = originalSize();
    if (original.x <= 0.f || original.y <= 0.f) {
        // Static, so one message serves all cards.
        static bool logged = false;
        if (!logged) engine::Log::Error(kCategory, "card template size is not positive; drawn at scale 1");
        logged = true;
        skin_scale_ = kUnitScale;
    } else {
        skin_scale_ = {size.x / original.x, size.y / original.y, 1.f};
    }
    if (CardSkinObject* skin = skin_object_.get()) {
        // CardSkinObject::SetSize derives a scale from the same original size; keep the two
        // calculations in step.
        skin->SetSize(size);
        skin->SetLocalScale(skin_scale_);
    }
}

engine::Vector2 CardObject::originalSize() const {
    const CardSkinObject* skin = skin_object_.get();
    return skin ? skin->originalSize() : original_size_;
}

void CardObject::SetSortingOrder(int order) {
    sorting_order_ = order;
    if (engine::SortingGroup* group = sorting_group_.get()) group->SetSortingOrder(order);
}

void CardObject::SetDisable(bool disable) {
    disable_ = disable;
    RefreshBgColor();
}

void CardObject::SetLockDisableView(bool lock_view) {
    lock_disable_view_ = lock_view;
    RefreshBgColor();
}

// Leaves the tint alone although it depends on the side shown, so Init and Flip follow up with
// RefreshBgColor.
void CardObject::ShowFace(bool face) {
    opened_skin_ = face;
    if (CardSkinObject* skin = skin_object_.get()) {
        if (face) {
            skin->OpenCard();
        } else {
            skin->CloseCard();
        }
    }
}

// A disabled card showing its back is not tinted; disable_ is kept, so the grey appears once the
// face is open and the view is not locked.
void CardObject::RefreshBgColor() {
    tinted_ = opened_skin_ && !lock_disable_view_ && disable_;
    if (CardSkinObject* skin = skin_object_.get()) skin->DisableBgColor(tinted_);
}

void CardObject::MoveToLocalPosition(engine::Vector3 target_pos, float delay, float time, Callback on_complete) {
    StartMove(true, target_pos, delay, time, std::move(on_complete));
}

void CardObject::MoveToPosition(engine::Vector3 target_pos, float delay, float time, Callback on_complete) {
    StartMove(false, target_pos, delay, time, std::move(on_complete));
}

void CardObject::StartMove(bool local, engine::Vector3 target_pos, float delay, float time, Callback on_complete) {
    StopMove();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) {
        if (local) {
            SetLocalPosition(target_pos);
        } else {
            SetPosition(target_pos);
        }
        // Here the callback runs before the call returns, so callers can't count on it coming
        // later.
        if (on_complete) on_complete();
        return;
    }
    const engine::Ref<engine::Object> me(&object());
    engine::Tween seq = tweens->Sequence();
    if (delay > 0.f) seq.AppendInterval(delay);
    seq.Append(local ? tweens->MoveLocal(me, target_pos, time) : tweens->Move(me, target_pos, time));
    seq.OnComplete([self = engine::Ref<CardObject>(this), local, target_pos, done = std::move(on_complete)] {
        CardObject* o = self.get();
        if (!o) return;
        // Cleared before `done` runs: the callback may start another move, whose handle must not
        // be wiped afterwards.
        o->move_seq_ = {};
        if (local) {
            o->SetLocalPosition(target_pos);
        } else {
            o->SetPosition(target_pos);
        }
        if (done) done();
    });
    move_seq_ = seq.handle();
}

void CardObject::OpenCard(float delay, float time, Callback on_complete) {
    Flip(true, delay, time, std::move(on_complete));
}

void CardObject::CloseCard(float delay, float time, Callback on_complete) {
    Flip(false, delay, time, std::move(on_complete));
}

void CardObject::Flip(bool open, float delay, float time, Callback on_complete) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (tweens && tweens->IsAlive(open_seq_)) {
        // A flip cut short leaves the card narrowed, so the full width is restored before the next
        // step.
        SetLocalScale(kUnitScale);
        tweens->Kill(open_seq_);
    }
    open_seq_ = {};
    opened_ = open;
    // opened_ is the side asked for, opened_skin_ the side drawn. Closing a card whose opening
    // flip was stopped before its midpoint ends here at once, as the back is still drawn; after
    // the midpoint it needs a full flip.
    if (opened_skin_ == open) {
        if (on_complete) on_complete();
        return;
    }
    // A flip without duration also ignores the delay.
    if (time <= 0.f || !tweens) {
        ShowFace(open);
        RefreshBgColor();
        if (on_complete) on_complete();
        return;
    }
    const engine::Ref<engine::Object> me(&object());
    const engine::Ref<CardObject> self(this);
    engine::Tween seq = tweens->Sequence();
    if (delay > 0.f) seq.AppendInterval(delay);
    // `time` is the length of each half. With delay 0.1 and time 0.2 the sides swap at 0.3 and the
    // flip ends at 0.5. The swap happens at zero width, where it can't be seen.
    seq.Append(tweens->ScaleX(me, 0.f, time));
    seq.AppendCallback([self, open] {
        if (CardObject* o = self.get()) o->ShowFace(open);
    });
    seq.Append(tweens->ScaleX(me, 1.f, time));
    seq.OnComplete([self, done = std::move(on_complete)] {
        CardObject* o = self.get();
        if (!o) return;
        // As with a move, the handle is dropped first so that `done` may start a new flip.
        o->open_seq_ = {};
        o->RefreshBgColor();
        o->SetLocalScale(kUnitScale);
        if (done) done();
    });
    open_seq_ = seq.handle();
}

void CardObject::FadeOut(float delay, float time) {
    if (CardSkinObject* skin = skin_object_.get()) skin->FadeOut(delay, time);
}

void CardObject::FadeIn(float delay, float time) {
    if (CardSkinObject* skin = skin_object_.get()) skin->FadeIn(delay, time);
}

void CardObject::StopMove() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(move_seq_);
    move_seq_ = {};
}

void CardObject::StopFlip() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(open_seq_);
    open_seq_ = {};
}

}  // namespace Client::Object
