#pragma once

#include "core/base/mono_cache.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

namespace Client::Object {

class Card;
class CardImpl;

// The drawing part of a card: the face (background, main picture, suit and rank symbols) and the
// back, taken from the card's front and back themes, the grey tint of a disabled face and the
// fades of the face pictures. Exactly one of the face group and the back group is active.
class CardSkinObject : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Client::Object::CardSkinObject";
    static constexpr float kTintTime = 0.2f;
    static constexpr engine::Color kDisableColor{0.7f, 0.7f, 0.7f, 1.f};

    Card* owner() const;
    engine::Vector2 originalSize() const { return original_size_; }
    void SetOriginalSize(engine::Vector2 size) { original_size_ = size; }
    engine::Vector2 size() const { return size_; }
    bool isOpenedSkin() const;
    // The face pictures' colour and alpha (the background's stands for all four).
    engine::Color faceColor() const;
    engine::SpriteRenderer* frontBg() const { return front_bg_.get(); }
    engine::SpriteRenderer* mainImage() const { return main_image_.get(); }
    engine::SpriteRenderer* typeImage() const { return type_image_.get(); }
    engine::SpriteRenderer* numberImage() const { return number_image_.get(); }
    engine::SpriteRenderer* backBg() const { return back_bg_.get(); }

    // Stores the owner, draws both faces and shows the back.
    void Init(CardImpl* owner);
    // Stops the tint and the fade where they are.
    void UnInit();
    void MoveFrame() {}

    void RefreshCardSkin();
    // Per-theme proportions of the main picture, the suit symbol and the back.
    void Resize();
    // Scales the skin so that the template size becomes `size` (design pixels).
    void SetSize(engine::Vector2 size);
    void OpenCard();
    void CloseCard();
    void FadeOut(float delay, float time);
    void FadeIn(float delay, float time);
    // Face alpha back to 1 at once, any fade stopped.
    void ResetFade();
    void DisableBgColor(bool disable);
    bool isFading() const;

private:
    void FindParts();
    void Fade(float alpha, float delay, float time);

    CardImpl* owner_ = nullptr;
    engine::Ref<engine::Object> front_obj_;
    engine::Ref<engine::Object> back_obj_;
    engine::Ref<engine::SpriteRenderer> front_bg_;
    engine::Ref<engine::SpriteRenderer> main_image_;
    engine::Ref<engine::SpriteRenderer> type_image_;
    engine::Ref<engine::SpriteRenderer> number_image_;
    engine::Ref<engine::SpriteRenderer> back_bg_;
    engine::Vector2 original_size_{};
    engine::Vector2 size_{};
    engine::TweenHandle disable_seq_{};
    engine::TweenHandle fade_seq_{};
};

}  // namespace Client::Object
