#include "table/card_object.h"

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/object.h"
#include "table/card.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "CardObject";
}

Card* CardObject::owner() const { return owner_; }

void CardObject::Init(CardImpl* owner) {
    owner_ = owner;
    auto* box = object().GetComponent<engine::BoxCollider2D>();
    if (!box) box = object().AddComponent<engine::BoxCollider2D>();
    box->SetSize(collider_size_);
    ShowFace(false);
    RefreshBgColor();
}

void CardObject::UnInit() {
    onSelect.Clear();
    onDragBegin.Clear();
    onDragStay.Clear();
    onDragEnd.Clear();
    onChangedState.Clear();
    owner_ = nullptr;
}

void CardObject::SetNextState(CardStateType state_type) {
    curr_state_type_ = state_type;
    onChangedState.Raise(state_type);
}

void CardObject::SetCardSize(engine::Vector2 size, float pixels_per_unit) {
    const float ppu = pixels_per_unit > 0.f ? pixels_per_unit : 1.f;
    collider_size_ = size / ppu;
    if (auto* box = object().GetComponent<engine::BoxCollider2D>()) box->SetSize(collider_size_);
    size_ = size;
    if (original_size_.x <= 0.f || original_size_.y <= 0.f) {
        static bool logged = false;
        if (!logged) engine::Log::Error(kCategory, "card template size is not positive; drawn at scale 1");
        logged = true;
        skin_scale_ = {1.f, 1.f, 1.f};
        return;
    }
    skin_scale_ = {size.x / original_size_.x, size.y / original_size_.y, 1.f};
}

void CardObject::SetDisable(bool disable) {
    disable_ = disable;
    RefreshBgColor();
}

void CardObject::SetLockDisableView(bool lock_view) {
    lock_disable_view_ = lock_view;
    RefreshBgColor();
}

void CardObject::ShowFace(bool face) {
    opened_skin_ = face;
}

void CardObject::RefreshBgColor() {
    tinted_ = opened_skin_ && !lock_disable_view_ && disable_;
}

}  // namespace Client::Object
