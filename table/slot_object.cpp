/*
 * Holds one pile's outline picture and touch box and keeps both in step with stored settings.
 * Outline changes go through ApplyBg, which pushes the flag, scale and alpha to the renderer; size
 * and height changes go through RefreshHeightOfCollider, which resizes the box. Init finds the
 * renderer and picks the picture, so the atlas must be set before it runs. UnInit lets go of the
 * renderer, the listeners and the owner.
 */
#include "table/slot_object.h"

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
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

void SlotObject::SetBgArt(std::string atlas, engine::Vector2 art_size) {
    bg_atlas_ = std::move(atlas);
    bg_art_size_ = art_size;
}

const char* SlotObject::BgPictureName(SlotGroupType group) {
    switch (group) {
        case SlotGroupType::Deck: return "slot_deck";
        case SlotGroupType::Play: return "slot_play_empty";
        case SlotGroupType::Trash: return "slot_trash";
        // Init takes an empty name as "no picture" and leaves the renderer's sprite as it was.
        default: return "";
    }
}

void SlotObject::Init(SlotImpl* owner, int slot_uid) {
    owner_ = owner;
    slot_uid_ = slot_uid;
    // Cleared first so that a second Init on an object without a "Bg" child does not go on driving
    // the earlier renderer; ApplyBg then returns at once.
    bg_renderer_.Reset();
    if (engine::Object* bg = object().FindChild("Bg")) {
        if (auto* renderer = bg->GetComponent<engine::SpriteRenderer>()) {
            bg_renderer_ = renderer;
            const std::string name = owner ? BgPictureName(owner->slotGroupType()) : "";
            engine::Resources* resources = engine::Resources::Current();
            if (resources && !bg_atlas_.empty() && !name.empty()) {
                auto sprite = engine::Sprite::FromAtlas(*resources, bg_atlas_, name);
                if (!sprite) {
                    engine::Log::Once("SlotObject.bg " + name, engine::LogLevel::Warn, "SlotObject",
                                      "no outline picture '" + name + "' in '" + bg_atlas_ + "'");
                }
                renderer->SetSprite(std::move(sprite));
            }
        }
    }
    ApplyBg();
    // Must come before the refresh, which does nothing when the object has no box.
    if (!object().GetComponent<engine::BoxCollider2D>()) object().AddComponent<engine::BoxCollider2D>();
    RefreshHeightOfCollider();
}

void SlotObject::UnInit() {
    bg_renderer_.Reset();
    onDropCard.Clear();
    onSelectSlot.Clear();
    owner_ = nullptr;
}

void SlotObject::ShowBg(bool show) {
    if (has_bg_) bg_shown_ = show;
    ApplyBg();
}

void SlotObject::ApplyBg() {
    engine::SpriteRenderer* renderer = bg_renderer_.get();
    if (!renderer) return;
    engine::Object& bg = renderer->object();
    bg.SetActive(has_bg_ && bg_shown_);
    // bg_scale_ is relative to the template size, so the art must first be stretched to that size.
    // For a 260x360 template, 200x280 art and a 130x180 pile, x is 0.5 * 260 / 200 = 0.65, which
    // draws the 200 pixel art 130 wide.
    engine::Vector3 scale = bg_scale_;
    if (bg_art_size_.x > 0.f && bg_art_size_.y > 0.f) {
        scale.x *= original_size_.x / bg_art_size_.x;
        scale.y *= original_size_.y / bg_art_size_.y;
    }
    bg.transform().SetLocalScale(scale);
    engine::Color color = renderer->color();
    color.a = bg_alpha_;
    renderer->SetColor(color);
}

void SlotObject::SetSlotSize(engine::Vector2 size) {
    slot_size_ = size;
    if (has_bg_) {
        // Guards the division below; the static flag limits the message to one for all piles
        // together.
        if (original_size_.x <= 0.f || original_size_.y <= 0.f) {
            static bool logged = false;
            if (!logged) engine::Log::Error("SlotObject", "pile template size is not positive; drawn at scale 1");
            logged = true;
            bg_scale_ = {1.f, 1.f, 1.f};
        } else {
            bg_scale_ = {size.x / original_size_.x, size.y / original_size_.y, 1.f};
        }
    }
    ApplyBg();
    RefreshHeightOfCollider();
}

void SlotObject::RefreshHeightOfCollider() {
    // The box grows downwards only. A 260x360 pile at 100 pixels per unit with height 1 gets size
    // 2.6x4.6 and offset -0.5: its top stays at 1.8 while its bottom moves from -1.8 to -2.8.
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
    ApplyBg();
}

void SlotObject::PlayFadeIn() {
    if (has_bg_) bg_alpha_ = 0.1f;
    ApplyBg();
}

}  // namespace Client::Object
