/*
 * Declares the scene components that place a group's piles: one component per layout and a parent
 * that picks among them. The layout component pairs a GroupLayout with an orientation, an anchor
 * and an optional background. SlotGroupObject finds these components among its children in Init
 * and hands its callers the answers of the active one. It does not own the group it reports for
 * and borrows a pointer to it between Init and UnInit.
 */
#pragma once

#include <vector>

#include "core/base/anchor.h"
#include "core/base/mono_cache.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "table/group_layout.h"

namespace Client::Object {

// Declared and not included, because slot_group.h includes this header.
class SlotGroupImpl;
class SlotGroupObject;

// One layout of a group, for portrait or for landscape, pinned to the screen by its anchor.
class SlotGroupOrientationObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::SlotGroupOrientationObject";
    using Axis = SlotGroupAxis;
    using Alignment = SlotGroupAlignment;

    engine::ScreenOrientation orientation() const { return orientation_; }
    bool isLeftMode() const { return layout_.left_mode; }
    engine::Vector2 slotSize() const { return layout_.slot_size; }
    float interval() const { return layout_.interval; }
    const GroupLayout& layout() const { return layout_; }
    // Looked up on each call and null when the object has no anchor, which RefreshAnchor allows
    // for.
    Client::Base::Anchor* anchor() const { return object().GetComponent<Client::Base::Anchor>(); }
    bool hasBg() const { return has_bg_; }
    engine::Vector3 bgLocalPosition() const { return bg_local_position_; }
    float bgAlpha() const { return bg_alpha_; }

    // Editor values.
    void SetOrientation(engine::ScreenOrientation orientation) { orientation_ = orientation; }
    // Replaces the whole layout, including its left_mode flag. The anchor and background follow at
    // the next RefreshAnchor.
    void SetLayout(const GroupLayout& layout) { layout_ = layout; }
    // Only the size of local_position.x lasts: RefreshAnchor sets its sign from left mode, so -12
    // turns into 12 when left mode is off.
    void SetBg(bool has_bg, engine::Vector3 local_position) {
        has_bg_ = has_bg;
        bg_local_position_ = local_position;
    }

    void Init(SlotGroupObject* owner) { owner_ = owner; }
    void UnInit() { owner_ = nullptr; }
    void MoveFrame() {}
    // Called by SlotGroupObject::ChangeOrientation after the object is switched on; Deactive() is
    // called before it is switched off.
    void Active() {}
    void Deactive() {}
    void Refresh() { RefreshAnchor(); }
    void RefreshAnchor();
    engine::Vector3 GetSlotPositionByIndex(int index, int count, float pixels_per_unit) const;
    void ChangeLeftMode(bool left_mode);
    void PlayFadeOut();
    void PlayFadeIn();

private:
    SlotGroupObject* owner_ = nullptr;
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Portrait;
    GroupLayout layout_;
    bool has_bg_ = false;
    engine::Vector3 bg_local_position_{};
    float bg_alpha_ = 0.1f;
};

// The group's scene object: its layouts, one of them active.
class SlotGroupObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::SlotGroupObject";

    void Init(SlotGroupImpl* owner);
    void UnInit();
    void MoveFrame() {}
    void Refresh();
    void ChangeLeftMode(bool left_mode);
    // An orientation without a layout keeps the current one.
    void ChangeOrientation(engine::ScreenOrientation orientation);
    engine::Vector3 GetSlotPositionByIndex(int index, float pixels_per_unit) const;
    void PlayFadeOut();
    void PlayFadeIn();

    // Null before Init, and also after it when no layout has matched a requested orientation.
    SlotGroupOrientationObject* activeOrientationObject() const { return active_orientation_object_.get(); }
    // The active layout's object; the group's own without one.
    engine::Object* slotParent() const;
    engine::Vector2 slotSize() const;
    float interval() const;
    engine::ScreenOrientation currOrientation() const;
    int GetCountOfSlot() const;

private:
    // Borrowed. UnInit must clear it before the group is freed, as GetCountOfSlot() follows it
    // whenever it is set.
    SlotGroupImpl* owner_ = nullptr;
    // In child order. ChangeOrientation takes the first match, so a second layout for the same
    // orientation is never chosen.
    std::vector<engine::Ref<SlotGroupOrientationObject>> orientation_object_list_;
    // Refers to an entry of the list above, or is null.
    engine::Ref<SlotGroupOrientationObject> active_orientation_object_;
};

}  // namespace Client::Object
