#pragma once

#include "core/base/mono_cache.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "table/card_state_type.h"

namespace Client::Object {

class Card;
class CardImpl;

// The behaving part of a card's scene object: face-up, disabled and tint-lock flags, the drawing
// order, the touch area's size and the face shown. Raises the touch events the picker reports.
class CardObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::CardObject";

    Card* owner() const;
    int sortingOrder() const { return sorting_order_; }
    bool isOpened() const { return opened_; }
    bool isOpenedSkin() const { return opened_skin_; }
    bool isDisable() const { return disable_; }
    bool isLockDisableView() const { return lock_disable_view_; }
    // The face is drawn grey.
    bool isTinted() const { return tinted_; }
    engine::Vector2 originalSize() const { return original_size_; }
    void SetOriginalSize(engine::Vector2 size) { original_size_ = size; }
    engine::Vector2 size() const { return size_; }
    engine::Vector3 skinScale() const { return skin_scale_; }
    // The touch area in world units.
    engine::Vector2 colliderSize() const { return collider_size_; }
    CardStateType currStateType() const { return curr_state_type_; }

    void Init(CardImpl* owner);
    void UnInit();
    void MoveFrame() {}

    // Switches at once and raises onChangedState.
    void SetNextState(CardStateType state_type);
    bool IsCurrStateType(CardStateType state_type) const { return curr_state_type_ == state_type; }

    void SetCardSize(engine::Vector2 size, float pixels_per_unit);
    void SetSortingOrder(int order) { sorting_order_ = order; }
    void SetDisable(bool disable);
    void SetLockDisableView(bool lock_view);
    void SetOpenCard(bool open) { opened_ = open; }
    // Shows the face or the back at once, without a flip.
    void ShowFace(bool face);
    void RefreshBgColor();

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
    CardImpl* owner_ = nullptr;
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
};

}  // namespace Client::Object
