/*
 * Draws a card by looking up its card data and its front and back themes, then putting the
 * pictures they name on renderers found by child path. Init has to run first, because it stores
 * the owner and finds those renderers; until then refreshing does nothing. Turning the card only
 * switches two groups on and off and loads no picture. The tint and the fade work on the same four
 * face renderers but keep apart, the tint writing colour and the fade alpha, each with its own
 * tween handle. Neither touches the back.
 */
#include "table/card_skin_object.h"

#include <array>
#include <memory>
#include <string>

#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "table/card.h"

namespace Client::Object {

namespace {

constexpr const char* kCategory = "CardSkinObject";
using Data::DefinitionData;
using Data::Definition::CardBackSkinDataManager;
using Data::Definition::CardFrontSkinDataManager;

// Replaces the first "{0}" only, so "{0}_bg" with prefix "gold" gives "gold_bg". A name without
// the placeholder is returned unchanged and is then the same in all themes.
std::string FillPrefix(const std::string& format, const std::string& prefix) {
    std::string out = format;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, prefix);
    return out;
}

// None when the resources, the atlas or the picture is missing: that part stays empty.
std::optional<engine::Sprite> FindSprite(const std::string& atlas_path, const std::string& name) {
    engine::Resources* resources = engine::Resources::Current();
    // An empty path or name is passed over silently; only a picture that was named but not found
    // is logged.
    if (!resources || atlas_path.empty() || name.empty()) return std::nullopt;
    auto sprite = engine::Sprite::FromAtlas(*resources, atlas_path, name);
    if (!sprite) {
        const std::string what = "'" + name + "' in '" + atlas_path + "'";
        // The key holds both name and atlas, so each missing picture is reported once, however
        // many cards use it.
        engine::Log::Once("CardSkinObject.sprite " + what, engine::LogLevel::Warn, kCategory,
                          "no picture " + what + "; that part stays empty");
    }
    return sprite;
}

// An empty sprite is passed on too, so a part missing from the new theme doesn't keep the picture
// of the old one.
void SetSprite(engine::SpriteRenderer* renderer, std::optional<engine::Sprite> sprite) {
    if (renderer) renderer->SetSprite(std::move(sprite));
}

engine::SpriteRenderer* RendererAt(engine::Object& root, std::string_view path) {
    engine::Object* child = root.FindChild(path);
    return child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
}

bool IsLargePrintFront(int front_skin_id) { return front_skin_id == 9 || front_skin_id == 10; }
// The ranges differ: 11 is large print as a back but not as a front. The two sides are judged
// separately, so a card can have one large side.
bool IsLargePrintBack(int back_skin_id) { return back_skin_id >= 9 && back_skin_id <= 11; }

}  // namespace

Card* CardSkinObject::owner() const { return owner_; }

// Reads the front group's own switch, and is false while that group has not been found.
bool CardSkinObject::isOpenedSkin() const {
    const engine::Object* front = front_obj_.get();
    return front && front->activeSelf();
}

engine::Color CardSkinObject::faceColor() const {
    const engine::SpriteRenderer* bg = front_bg_.get();
    return bg ? bg->color() : engine::Color{1.f, 1.f, 1.f, 1.f};
}

void CardSkinObject::FindParts() {
    engine::Object& root = object();
    front_obj_ = root.FindChild("Front");
    back_obj_ = root.FindChild("Back");
    front_bg_ = RendererAt(root, "Front/Bg");
    main_image_ = RendererAt(root, "Front/Main");
    type_image_ = RendererAt(root, "Front/Type");
    number_image_ = RendererAt(root, "Front/Number");
    back_bg_ = RendererAt(root, "Back/BackBg");
}

// The owner and the parts must be in place before the refresh, which returns early without an
// owner and skips renderers it doesn't have.
void CardSkinObject::Init(CardImpl* owner) {
    owner_ = owner;
    FindParts();
    RefreshCardSkin();
    CloseCard();
}

void CardSkinObject::UnInit() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        tweens->Kill(disable_seq_);
        tweens->Kill(fade_seq_);
    }
    disable_seq_ = {};
    fade_seq_ = {};
    // Without an owner, RefreshCardSkin and Resize do nothing.
    owner_ = nullptr;
}

void CardSkinObject::RefreshCardSkin() {
    if (!owner_) return;
    const Data::Definition::CardData* card = owner_->cardData();
    const auto* fronts = DefinitionData<CardFrontSkinDataManager>::instance();
    const auto* front = fronts ? fronts->GetCardFrontSkinDataByCardFrontSkinID(owner_->frontSkinID()) : nullptr;
    // The face needs both the card's data and the theme. If either is missing all four pictures
    // are emptied, so no symbols of an earlier face remain.
    if (card && front) {
        const std::string& atlas = front->altasPath();
        const std::string& prefix = front->skinPrefix();
        // The card's data names pictures with a placeholder and the theme supplies prefix and
        // atlas, so one card entry serves several themes.
        SetSprite(front_bg_.get(), FindSprite(atlas, FillPrefix(card->bgSkinName(), prefix)));
        SetSprite(main_image_.get(), FindSprite(atlas, FillPrefix(card->mainIconName(), prefix)));
        SetSprite(type_image_.get(), FindSprite(atlas, FillPrefix(card->typeIconName(), prefix)));
        SetSprite(number_image_.get(), FindSprite(atlas, FillPrefix(card->numberIconName(), prefix)));
    } else {
        engine::Log::Warn(kCategory, "card " + std::to_string(owner_->uniqueID()) + ": no face for card id " +
                                         std::to_string(owner_->cardID()) + " in front theme " +
                                         std::to_string(owner_->frontSkinID()));
        for (engine::SpriteRenderer* r : {front_bg_.get(), main_image_.get(), type_image_.get(), number_image_.get()}) {
            SetSprite(r, std::nullopt);
        }
    }
    const auto* backs = DefinitionData<CardBackSkinDataManager>::instance();
    const auto* back = backs ? backs->GetCardBackSkinDataByCardBackSkinID(owner_->backSkinID()) : nullptr;
    // The back doesn't depend on the face: a missing back theme empties only the back.
    if (!back) {
        engine::Log::Warn(kCategory, "card " + std::to_string(owner_->uniqueID()) + ": no back theme " +
                                         std::to_string(owner_->backSkinID()));
    }
    SetSprite(back_bg_.get(), back ? FindSprite(back->atlasPath(), back->skinName()) : std::nullopt);
    // Proportions follow the theme ids, so they are set again after each change of pictures.
    Resize();
}

void CardSkinObject::Resize() {
    if (!owner_) return;
    const bool large_front = IsLargePrintFront(owner_->frontSkinID());
    if (engine::SpriteRenderer* main = main_image_.get()) {
        engine::Transform& t = main->transform();
        const engine::Vector3 s = t.localScale();
        const engine::Vector3 p = t.localPosition();
        t.SetLocalScale(large_front ? engine::Vector3{1.56f, 1.56f, s.z} : engine::Vector3{1.f, 1.f, 1.f});
        t.SetLocalPosition({p.x, large_front ? -0.353f : -0.42f, p.z});
    }
    if (engine::SpriteRenderer* type = type_image_.get()) {
        engine::Transform& t = type->transform();
        const engine::Vector3 s = t.localScale();
        t.SetLocalScale(large_front ? engine::Vector3{1.5f, 1.5f, s.z} : engine::Vector3{1.f, 1.f, 1.f});
    }
    if (engine::SpriteRenderer* back = back_bg_.get()) {
        engine::Transform& t = back->transform();
        const engine::Vector3 s = t.localScale();
        // The back is stretched more in height than in width, unlike the front parts, which scale
        // evenly.
        t.SetLocalScale(IsLargePrintBack(owner_->backSkinID()) ? engine::Vector3{1.54f, 1.63f, s.z}
                                                                : engine::Vector3{1.f, 1.f, 1.f});
    }
}

void CardSkinObject::SetSize(engine::Vector2 size) {
    size_ = size;
    // The original size starts at zero, so this guards the division until SetOriginalSize has been
    // called. The requested size is stored either way.
    if (original_size_.x <= 0.f || original_size_.y <= 0.f) {
        SetLocalScale({1.f, 1.f, 1.f});
        return;
    }
    SetLocalScale({size.x / original_size_.x, size.y / original_size_.y, 1.f});
}

// OpenCard and CloseCard set both groups each time, which keeps one side visible whatever was
// shown before.
void CardSkinObject::OpenCard() {
    if (engine::Object* front = front_obj_.get()) front->SetActive(true);
    if (engine::Object* back = back_obj_.get()) back->SetActive(false);
}

void CardSkinObject::CloseCard() {
    if (engine::Object* front = front_obj_.get()) front->SetActive(false);
    if (engine::Object* back = back_obj_.get()) back->SetActive(true);
}

void CardSkinObject::FadeOut(float delay, float time) { Fade(0.f, delay, time); }
void CardSkinObject::FadeIn(float delay, float time) { Fade(1.f, delay, time); }

void CardSkinObject::Fade(float alpha, float delay, float time) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // Completed, not killed, so the new fade starts from the old one's final alpha. A FadeIn
    // during a FadeOut therefore begins at alpha 0, not at a value in between.
    if (tweens) tweens->Complete(fade_seq_);
    fade_seq_ = {};
    std::vector<engine::Ref<engine::Component>> targets;
    for (engine::SpriteRenderer* r : {front_bg_.get(), main_image_.get(), type_image_.get(), number_image_.get()}) {
        if (r) targets.emplace_back(r);
    }
    // Without tweens the final alpha is set at once, and delay and time have no effect.
    if (!tweens) {
        for (auto& t : targets) {
            auto* r = static_cast<engine::SpriteRenderer*>(t.get());
            engine::Color c = r->color();
            c.a = alpha;
            r->SetColor(c);
        }
        return;
    }
    engine::Tween seq = tweens->Sequence();
    if (delay > 0.f) seq.AppendInterval(delay);
    seq.Append(tweens->Fade(std::move(targets), alpha, time));
    fade_seq_ = seq.handle();
}

void CardSkinObject::ResetFade() {
    // Stopped before the alpha is written, or a running fade would overwrite it on its next step.
    // Only alpha is reset, so a disabled card stays grey.
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) tweens->Kill(fade_seq_);
    fade_seq_ = {};
    for (engine::SpriteRenderer* r : {front_bg_.get(), main_image_.get(), type_image_.get(), number_image_.get()}) {
        if (!r) continue;
        engine::Color c = r->color();
        c.a = 1.f;
        r->SetColor(c);
    }
}

bool CardSkinObject::isFading() const {
    const engine::TweenManager* tweens = engine::TweenManager::Current();
    return tweens && tweens->IsAlive(fade_seq_);
}

void CardSkinObject::DisableBgColor(bool disable) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // The earlier tint jumps to its end first, so the start colours and the comparison below use
    // settled values.
    if (tweens) tweens->Complete(disable_seq_);
    disable_seq_ = {};
    const engine::Color to = disable ? kDisableColor : engine::Color{1.f, 1.f, 1.f, 1.f};
    // The tint moves the colour only, so that a fade running alongside keeps the alpha.
    struct Run {
        std::array<engine::Ref<engine::SpriteRenderer>, 4> pictures;
        std::array<engine::Color, 4> from;
        engine::Color to;
    };
    // Shared because the tween keeps a copy of `apply` that is used after this call has returned.
    auto run = std::make_shared<Run>();
    run->pictures = {front_bg_, main_image_, type_image_, number_image_};
    run->to = to;
    bool changes = false;
    for (size_t i = 0; i < run->pictures.size(); ++i) {
        const engine::SpriteRenderer* r = run->pictures[i].get();
        if (!r) continue;
        // Each picture keeps its own start colour, so pictures that differ still reach the target
        // together.
        run->from[i] = r->color();
        // Alpha is left out of the comparison, as a half-faded face is no reason to tint.
        changes = changes || r->color().r != to.r || r->color().g != to.g || r->color().b != to.b;
    }
    // Already there: a tint would change nothing.
    if (!changes) return;
    auto apply = [run](float t) {
        for (size_t i = 0; i < run->pictures.size(); ++i) {
            engine::SpriteRenderer* r = run->pictures[i].get();
            if (!r) continue;
            const engine::Color f = run->from[i];
            // Blends linearly: from 1 to 0.7, t = 0.5 gives 0.85. Alpha is read from the renderer
            // at each step and not from `from`, otherwise the tint would undo a fade running
            // beside it.
            r->SetColor({f.r + (run->to.r - f.r) * t, f.g + (run->to.g - f.g) * t, f.b + (run->to.b - f.b) * t,
                         r->color().a});
        }
    };
    if (!tweens) {
        apply(1.f);
        return;
    }
    // The tween only takes t from 0 to 1; the colours come from `apply`.
    disable_seq_ = tweens->Float([] { return 0.f; }, apply, 1.f, kTintTime, object().handle()).handle();
}

}  // namespace Client::Object
