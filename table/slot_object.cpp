#include "table/slot_object.h"

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/object.h"
#include "table/slot.h"

namespace Client::Object {

Slot* SlotObject::owner() const { return owner_; }

engine::Vector2 SlotObject::openInterval() const {
    return orientation_ == engine::ScreenOrientation::Portrait ? open_interval_ : landscape_open_interval_;
}

engine::Vector2 SlotObject::closeInterval() const {
    return orientation_ == engine::ScreenOrientation::Portrait ? close_interval_ : landscape_close_interval_;
}

void SlotObject::SetIntervals(engine::Vector2 close, engine::Vector2 open, engine::Vector2 landscape_close,
                              engine::Vector2 landscape_open) {
    close_interval_ = close;
    open_interval_ = open;
    landscape_close_interval_ = landscape_close;
    landscape_open_interval_ = landscape_open;
}

void SlotObject::SetHasBg(bool has_bg, float alpha) {
    has_bg_ = has_bg;
    bg_alpha_ = alpha;
}

void SlotObject::Init(SlotImpl* owner, int slot_uid) {
    owner_ = owner;
    slot_uid_ = slot_uid;
    if (!object().GetComponent<engine::BoxCollider2D>()) object().AddComponent<engine::BoxCollider2D>();
    RefreshHeightOfCollider();
}

void SlotObject::UnInit() {
    onDropCard.Clear();
    onSelectSlot.Clear();
    owner_ = nullptr;
}

void SlotObject::ShowBg(bool show) {
    if (has_bg_) bg_shown_ = show;
}

void SlotObject::SetSlotSize(engine::Vector2 size) {
    slot_size_ = size;
    if (has_bg_) {
        if (original_size_.x <= 0.f || original_size_.y <= 0.f) {
            static bool logged = false;
            if (!logged) engine::Log::Error("SlotObject", "pile template size is not positive; drawn at scale 1");
            logged = true;
            bg_scale_ = {1.f, 1.f, 1.f};
        } else {
            bg_scale_ = {size.x / original_size_.x, size.y / original_size_.y, 1.f};
        }
    }
    RefreshHeightOfCollider();
}

void SlotObject::RefreshHeightOfCollider() {
    collider_offset_ = {0.f, -height_ / 2.f};
    collider_size_ = {slot_size_.x / pixels_per_unit_, slot_size_.y / pixels_per_unit_ + height_};
    if (auto* box = object().GetComponent<engine::BoxCollider2D>()) {
        box->SetSize(collider_size_);
        box->SetOffset(collider_offset_);
    }
}

void SlotObject::SetHeightOfCollider(float height) {
    height_ = height;
    RefreshHeightOfCollider();
}

void SlotObject::PlayFadeOut() {
    if (has_bg_) bg_alpha_ = 0.f;
}

void SlotObject::PlayFadeIn() {
    if (has_bg_) bg_alpha_ = 0.1f;
}

}  // namespace Client::Object
