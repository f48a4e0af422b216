/*
 * Chooses which of a group's layouts is in force and answers position, size and parent questions
 * from it. SlotGroupObject collects the layouts from its child objects, keeps at most one active,
 * and forwards position requests to it together with the owner's pile count. Left mode and fades
 * go to every layout, whereas Refresh reaches the active one alone. Init must run before the rest,
 * since until then there is no layout to ask.
 */
#include "table/slot_group_object.h"

#include <cmath>

#include "core/base/resolution.h"
#include "engine/object.h"
#include "table/slot_group.h"

namespace Client::Object {

void SlotGroupOrientationObject::RefreshAnchor() {
    if (Client::Base::Anchor* a = anchor()) a->SetReverseX(layout_.left_mode);
    if (has_bg_) {
        // Taking the absolute value first makes repeated refreshes harmless. An x of 12 or -12
        // becomes -12 in left mode and 12 otherwise, where a plain sign change would flip on each
        // call.
        const float x = std::abs(bg_local_position_.x);
        bg_local_position_.x = layout_.left_mode ? -x : x;
    }
}

engine::Vector3 SlotGroupOrientationObject::GetSlotPositionByIndex(int index, int count, float pixels_per_unit) const {
    // Works on a copy, so the caller's scale applies to this one answer and the stored layout
    // keeps its own.
    GroupLayout l = layout_;
    l.pixels_per_unit = pixels_per_unit;
    return l.SlotPositionByIndex(index, count);
}

void SlotGroupOrientationObject::ChangeLeftMode(bool left_mode) {
    // Set before RefreshAnchor, which reads the flag to place the anchor and the background.
    layout_.left_mode = left_mode;
    RefreshAnchor();
}

void SlotGroupOrientationObject::PlayFadeOut() {
    if (has_bg_) bg_alpha_ = 0.f;
}

void SlotGroupOrientationObject::PlayFadeIn() {
    // The same value bg_alpha_ starts with; it is set at once, not stepped over frames.
    if (has_bg_) bg_alpha_ = 0.1f;
}

void SlotGroupObject::Init(SlotGroupImpl* owner) {
    owner_ = owner;
    orientation_object_list_.clear();
    // Looks at direct children only, so a layout nested deeper is not found.
    for (size_t i = 0; i < object().childCount(); ++i) {
        if (auto* layout = object().child(i)->GetComponent<SlotGroupOrientationObject>()) {
            orientation_object_list_.emplace_back(layout);
        }
    }
    for (const auto& ref : orientation_object_list_) {
        if (SlotGroupOrientationObject* layout = ref.get()) {
            // Every layout starts switched off, so after ChangeOrientation below just the chosen
            // one is on.
            layout->SetActive(false);
            layout->Init(this);
        }
    }
    // Forgets the layout of an earlier Init, so ChangeOrientation has nothing old to deactivate.
    // If no Portrait layout exists this stays null, and the getters use their fallbacks.
    active_orientation_object_.Reset();
    ChangeOrientation(engine::ScreenOrientation::Portrait);
}

void SlotGroupObject::UnInit() {
    for (const auto& ref : orientation_object_list_) {
        if (SlotGroupOrientationObject* layout = ref.get()) layout->UnInit();
    }
    // From here GetCountOfSlot() returns 0. The layout list and the active layout stay until the
    // next Init.
    owner_ = nullptr;
}

void SlotGroupObject::Refresh() {
    if (SlotGroupOrientationObject* active = active_orientation_object_.get()) active->Refresh();
}

void SlotGroupObject::ChangeLeftMode(bool left_mode) {
    // Inactive layouts are told too, so a later orientation switch shows the right side straight
    // away.
    for (const auto& ref : orientation_object_list_) {
        if (SlotGroupOrientationObject* layout = ref.get()) layout->ChangeLeftMode(left_mode);
    }
}

void SlotGroupObject::ChangeOrientation(engine::ScreenOrientation orientation) {
    const engine::ScreenOrientation reduced = Client::Base::ReduceOrientation(orientation);
    SlotGroupOrientationObject* found = nullptr;
    for (const auto& ref : orientation_object_list_) {
        SlotGroupOrientationObject* layout = ref.get();
        if (layout && layout->orientation() == reduced) {
            found = layout;
            break;
        }
    }
    // Leaves before the active layout is touched. With only a Portrait layout, a request for
    // landscape keeps Portrait on.
    if (!found) return;
    if (SlotGroupOrientationObject* active = active_orientation_object_.get()) {
        active->Deactive();
        active->SetActive(false);
    }
    active_orientation_object_ = found;
    found->SetActive(true);
    found->Active();
}

engine::Vector3 SlotGroupObject::GetSlotPositionByIndex(int index, float pixels_per_unit) const {
    const SlotGroupOrientationObject* active = active_orientation_object_.get();
    return active ? active->GetSlotPositionByIndex(index, GetCountOfSlot(), pixels_per_unit) : engine::Vector3{};
}

void SlotGroupObject::PlayFadeOut() {
    for (const auto& ref : orientation_object_list_) {
        if (SlotGroupOrientationObject* layout = ref.get()) layout->PlayFadeOut();
    }
}

void SlotGroupObject::PlayFadeIn() {
    for (const auto& ref : orientation_object_list_) {
        if (SlotGroupOrientationObject* layout = ref.get()) layout->PlayFadeIn();
    }
}

engine::Object* SlotGroupObject::slotParent() const {
    const SlotGroupOrientationObject* active = active_orientation_object_.get();
    // The answer follows the active layout, so a parent read before ChangeOrientation may be a
    // switched-off object afterwards.
    return active ? &active->object() : &object();
}

engine::Vector2 SlotGroupObject::slotSize() const {
    const SlotGroupOrientationObject* active = active_orientation_object_.get();
    return active ? active->slotSize() : engine::Vector2{};
}

float SlotGroupObject::interval() const {
    const SlotGroupOrientationObject* active = active_orientation_object_.get();
    return active ? active->interval() : 0.f;
}

engine::ScreenOrientation SlotGroupObject::currOrientation() const {
    const SlotGroupOrientationObject* active = active_orientation_object_.get();
    return active ? active->orientation() : engine::ScreenOrientation::Portrait;
}

int SlotGroupObject::GetCountOfSlot() const { return owner_ ? owner_->GetCountOfSlot() : 0; }

}  // namespace Client::Object
