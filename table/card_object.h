#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "core/base/mono_cache.h"
#include "core/base/mono_state_machine.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/tween.h"
#include "table/card_state_type.h"

namespace engine {
class SortingGroup;
class BoxCollider2D;
}  // namespace engine

namespace Client::Object {

class Card;
class CardImpl;
class CardSkinObject;
class Slot;

// The behaving part of a card's scene object: the animation state machine, face-up, disabled and
// tint-lock flags, the drawing order, the touch area's size, and the move and flip tweens the
// states ask for. Raises the touch events the picker reports.
class CardObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::CardObject";
    using Callback = std::function<void()>;

    Card* owner() const;
    CardImpl* ownerImpl() const { return owner_; }
    Slot* slot() const;
    int sortingOrder() const { return sorting_order_; }
    bool isOpened() const { return opened_; }
    bool isOpenedSkin() const;
    bool isDisable() const { return disable_; }
    bool isLockDisableView() const { return lock_disable_view_; }
    // The face is drawn grey (or on its way there).
    bool isTinted() const { return tinted_; }
    // The skin's template size.
    engine::Vector2 originalSize() const;
    void SetOriginalSize(engine::Vector2 size) { original_size_ = size; }
    engine::Vector2 size() const { return size_; }
    engine::Vector3 skinScale() const { return skin_scale_; }
    // The touch area in world units.
    engine::Vector2 colliderSize() const { return collider_size_; }
    CardStateType currStateType() const;
    // Reposition when nothing is pending, which is always so after an immediate switch.
    CardStateType nextStateType() const;
    CardSkinObject* cardSkinObject() const;
    Client::Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }
    bool isMoving() const;
    bool isFlipping() const;

    // Finds the parts of the template, starts the state machine and shows the back.
    void Init(CardImpl* owner);
    // Leaves the current state and stops every tween and pending call of the card.
    void UnInit();
    // Ticks the state machine.
    void MoveFrame();

    // Switches at once, then raises onChangedState (also for a type the machine lacks). Switches
    // made inside a switch are raised after it, in the order they were made.
    void SetNextState(CardStateType state_type);
    bool IsCurrStateType(CardStateType state_type) const { return currStateType() == state_type; }
    template <class T>
    T* GetState(CardStateType state_type) const {
        const auto* machine = state_machine_.get();
        return machine ? dynamic_cast<T*>(machine->GetState(static_cast<int>(state_type))) : nullptr;
    }

    void SetCardSize(engine::Vector2 size, float pixels_per_unit);
    void SetSortingOrder(int order);
    void SetDisable(bool disable);
    void SetLockDisableView(bool lock_view);
    void SetOpenCard(bool open) { opened_ = open; }
    // Shows the face or the back at once, without a flip.
    void ShowFace(bool face);
    void RefreshBgColor();

    // The animation primitives. A new move stops the running move where it is (it does not
    // complete), a new flip the running flip. At the end the card sits exactly on the target,
    // then `on_complete` runs. Without a tween manager they act at once.
    void MoveToLocalPosition(engine::Vector3 target_pos, float delay, float time, Callback on_complete);
    void MoveToPosition(engine::Vector3 target_pos, float delay, float time, Callback on_complete);
    void OpenCard(float delay, float time, Callback on_complete);
    void CloseCard(float delay, float time, Callback on_complete);
    void FadeOut(float delay, float time);
    void FadeIn(float delay, float time);
    void StopMove();
    void StopFlip();

    void OnSelect() { onSelect.Raise(*this); }
    void OnDragBegin() { onDragBegin.Raise(*this); }
    void OnDragStay() { onDragStay.Raise(*this); }
    void OnDragEnd() { onDragEnd.Raise(*this); }

    engine::Event<CardObject&> onSelect;
    engine::Event<CardObject&> onDragBegin;
    engine::Event<CardObject&> onDragStay;
    engine::Event<CardObject&> onDragEnd;
    engine::Event<CardStateType> onChangedState;

private:
    void Flip(bool open, float delay, float time, Callback on_complete);
    void StartMove(bool local, engine::Vector3 target_pos, float delay, float time, Callback on_complete);
    void FindParts();

    CardImpl* owner_ = nullptr;
    engine::Ref<Client::Base::MonoStateMachine> state_machine_;
    engine::Ref<CardSkinObject> skin_object_;
    engine::Ref<engine::SortingGroup> sorting_group_;
    engine::Ref<engine::BoxCollider2D> box_collider_;
    int sorting_order_ = 0;
    bool opened_ = false;
    bool opened_skin_ = false;
    bool disable_ = false;
    bool lock_disable_view_ = false;
    bool tinted_ = false;
    engine::Vector2 original_size_{260.f, 360.f};
    engine::Vector2 size_{};
    engine::Vector3 skin_scale_{1.f, 1.f, 1.f};
    engine::Vector2 collider_size_{};
    CardStateType curr_state_type_ = CardStateType::Idle;
    engine::TweenHandle move_seq_{};
    engine::TweenHandle open_seq_{};
    // Switch events waiting for the outermost SetNextState to return.
    std::array<CardStateType, 8> pending_events_{};
    size_t pending_count_ = 0;
    int switch_depth_ = 0;
    bool delivering_ = false;
};

}  // namespace Client::Object
