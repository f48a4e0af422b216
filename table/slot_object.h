#pragma once

#include "core/base/mono_cache.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"

#include <string>

#include "table/slot_group_type.h"

namespace engine {
class SpriteRenderer;
}

namespace Client::Object {

class Card;
class Slot;
class SlotImpl;

// The pile's scene object: the fan intervals per orientation, the pile size, the outline and the
// touch and drop area, lengthened to cover the fanned cards.
class SlotObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::SlotObject";

    Slot* owner() const;
    int slotUID() const { return slot_uid_; }
    engine::Vector2 originalSize() const { return original_size_; }
    engine::Vector2 slotSize() const { return slot_size_; }
    engine::ScreenOrientation orientation() const { return orientation_; }
    // The portrait pair for portrait, the landscape pair for any other orientation.
    engine::Vector2 openInterval() const;
    engine::Vector2 closeInterval() const;
    engine::Vector3 scale() const { return bg_scale_; }
    float heightOfCollider() const { return height_; }
    engine::Vector2 colliderSize() const { return collider_size_; }
    engine::Vector2 colliderOffset() const { return collider_offset_; }
    bool hasBg() const { return has_bg_; }
    bool isBgShown() const { return bg_shown_; }
    float bgAlpha() const { return bg_alpha_; }

    // Editor values.
    void SetOriginalSize(engine::Vector2 size) { original_size_ = size; }
    void SetIntervals(engine::Vector2 close, engine::Vector2 open, engine::Vector2 landscape_close,
                      engine::Vector2 landscape_open);
    void SetHasBg(bool has_bg, float alpha);
    // The outline pictures: a "Bg" child's renderer shows `atlas`'s picture for the pile's group,
    // drawn at `art_size` pixels for the template size.
    void SetBgArt(std::string atlas, engine::Vector2 art_size);
    // The outline picture of a pile of that group; empty for none.
    static const char* BgPictureName(SlotGroupType group);
    void SetPixelsPerUnit(float pixels_per_unit) { pixels_per_unit_ = pixels_per_unit > 0.f ? pixels_per_unit : 1.f; }

    void Init(SlotImpl* owner, int slot_uid);
    void UnInit();
    void MoveFrame() {}

    void ShowBg(bool show);
    void SetSlotSize(engine::Vector2 size);
    void RefreshHeightOfCollider();
    void SetHeightOfCollider(float height);
    void ChangeOrientation(engine::ScreenOrientation orientation) { orientation_ = orientation; }
    void ChangeLeftMode(bool) {}
    // Outline alpha targets; the fade itself is drawn by the renderer.
    void PlayFadeOut();
    void PlayFadeIn();

    void OnDrop(Card* card) {
        if (card) onDropCard.Raise(*this, *card);
    }
    void OnSelect() { onSelectSlot.Raise(*this); }

    engine::Event<SlotObject&, Card&> onDropCard;
    engine::Event<SlotObject&> onSelectSlot;

private:
    // Brings the outline's renderer in line with the shown flag, scale and alpha.
    void ApplyBg();

    SlotImpl* owner_ = nullptr;
    engine::Ref<engine::SpriteRenderer> bg_renderer_;
    std::string bg_atlas_;
    engine::Vector2 bg_art_size_{};
    int slot_uid_ = 0;
    engine::Vector2 original_size_{};
    engine::Vector2 slot_size_{};
    engine::ScreenOrientation orientation_ = engine::ScreenOrientation::Portrait;
    engine::Vector2 open_interval_{};
    engine::Vector2 close_interval_{};
    engine::Vector2 landscape_open_interval_{};
    engine::Vector2 landscape_close_interval_{};
    float height_ = 0.f;
    float pixels_per_unit_ = 100.f;
    engine::Vector3 bg_scale_{1.f, 1.f, 1.f};
    engine::Vector2 collider_size_{};
    engine::Vector2 collider_offset_{};
    bool has_bg_ = false;
    bool bg_shown_ = true;
    float bg_alpha_ = 0.1f;
};

}  // namespace Client::Object
