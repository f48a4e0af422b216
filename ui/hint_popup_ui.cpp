/*
 * Shows hints with pooled copies of cards that fly over the table, while the real cards stay where
 * they are. HintPopupUI reduces the rule results to ids and keeps them, and ActiveUI hands that
 * list to the layout for the current orientation. Hint_CardAttachHintUI then plays the moves one
 * after another in a routine, waiting for the copies of one move to land before the next starts,
 * and calls onFinish at the end. An empty list pulses the back of a deck card instead. A turn
 * stops the old layout and plays the same list from its start in the new one.
 */
#include "ui/hint_popup_ui.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "records/theme_info_managers.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/card_object.h"
#include "table/card_skin_object.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

using Sprite = std::optional<engine::Sprite>;

// The picture, sized to its pixels (the item's design units); without one the part is off, so no
// plain rectangle shows in its place.
void Paint(engine::Image* image, Sprite sprite, bool fit_pixels = true) {
    if (!image) return;
    image->SetEnabled(sprite.has_value());
    // The size is read here because the sprite is moved away below. Pieces that keep their
    // authored size pass false.
    if (fit_pixels && sprite) {
        if (auto* rect = image->object().GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({sprite->rect.width, sprite->rect.height});
    }
    image->SetSprite(std::move(sprite));
}

void SetShown(const engine::Ref<engine::Object>& part, bool shown) {
    if (engine::Object* o = part.get()) o->SetActive(shown);
}

engine::Vector3 ToUI(engine::Vector3 world) {
    const UIManager* ui = UIManager::instance();
    return ui ? ui->WorldPositionToUIPosition(world) : engine::Vector3{};
}

// The card's touch area in world units (its drawn size).
engine::Vector2 CardWorldSize(const Object::Card& card) {
    // A card that is not a CardImpl, or has no card object, gives a zero size, which
    // Hint_CardItemUI::Init takes as a sign to leave the scale alone.
    if (const auto* impl = dynamic_cast<const Object::CardImpl*>(&card)) {
        if (const Object::CardObject* o = impl->cardObject()) return o->colliderSize();
    }
    return {};
}

const Object::CardSkinObject* SkinOf(const Object::Card& card) {
    const auto* impl = dynamic_cast<const Object::CardImpl*>(&card);
    const Object::CardObject* o = impl ? impl->cardObject() : nullptr;
    return o ? o->cardSkinObject() : nullptr;
}

// The piece takes the table's proportions of that piece (some themes print it larger): its scale,
// and with `place` its position, from world units in the card art to the art's pixels.
void MatchPiece(engine::Image* piece, const engine::SpriteRenderer* table, bool place) {
    if (!piece || !table) return;
    // A piece 0.35 units from the card's centre on the table goes to 35 pixels in the item.
    constexpr float kArtPixelsPerUnit = 100.f;
    const engine::Vector3 scale = table->transform().localScale();
    piece->transform().SetLocalScale({scale.x, scale.y, 1.f});
    if (place) {
        const engine::Vector3 at = table->transform().localPosition();
        piece->transform().SetLocalPosition({at.x * kArtPixelsPerUnit, at.y * kArtPixelsPerUnit, 0.f});
    }
}

}  // namespace

// Keeps ids instead of pointers, since the list outlives this call and is played again after a
// turn. DoShowHint looks the cards and slots up afresh each time.
std::vector<HintMove> HintMove::From(const std::vector<Rule::HintResult>& hints) {
    std::vector<HintMove> out;
    out.reserve(hints.size());
    for (const Rule::HintResult& hint : hints) {
        HintMove move;
        for (const Object::Card* card : hint.cardList) {
            // Null cards are dropped and the later ones move up, so a card's index in card_uids
            // can be lower than in the hint.
            if (card) move.card_uids.push_back(card->uniqueID());
        }
        // A hint without a target slot still takes its place in the list, with 0 as the slot id.
        move.target_slot_uid = hint.targetSlot ? hint.targetSlot->uniqueID() : 0;
        out.push_back(std::move(move));
    }
    return out;
}

// ---- Hint_CardItemUI

void Hint_CardItemUI::DescribeFields(engine::ComponentTypeBuilder<Hint_CardItemUI>& type) {
    type.Reference("front_obj", &Hint_CardItemUI::front_obj_)
        .Reference("back_obj", &Hint_CardItemUI::back_obj_)
        .Reference("main_image", &Hint_CardItemUI::main_image_)
        .Reference("number_image", &Hint_CardItemUI::number_image_)
        .Reference("type_image", &Hint_CardItemUI::type_image_)
        .Reference("back_image", &Hint_CardItemUI::back_image_)
        .Reference("bg_image", &Hint_CardItemUI::bg_image_);
}

void Hint_CardItemUI::Init(const Object::Card& card, bool front) {
    SetLocalPosition(ToUI(card.position()));
    // The item's design size becomes the card's size on screen now (the table may have shrunk).
    const engine::Vector2 half = CardWorldSize(card) * 0.5f;
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    // Zero sizes are left out, as they would divide by zero or shrink the item to nothing.
    if (rect && half.x > 0.f && half.y > 0.f && rect->sizeDelta().x > 0.f && rect->sizeDelta().y > 0.f) {
        // Both corners are converted, so the current table scale is included. If they come out 80
        // apart in x and the item is designed 160 wide, its x scale becomes 0.5.
        const engine::Vector3 low = ToUI(card.position() - engine::Vector3{half.x, half.y, 0.f});
        const engine::Vector3 high = ToUI(card.position() + engine::Vector3{half.x, half.y, 0.f});
        SetLocalScale({std::abs(high.x - low.x) / rect->sizeDelta().x, std::abs(high.y - low.y) / rect->sizeDelta().y, 1.f});
    }
    if (front) {
        RefreshCardFrontSkin(&card);
    } else {
        RefreshCardBackSkin(&card);
    }
    if (const Object::CardSkinObject* skin = SkinOf(card)) {
        MatchPiece(main_image_.get(), skin->mainImage(), true);
        MatchPiece(type_image_.get(), skin->typeImage(), true);
        MatchPiece(number_image_.get(), skin->numberImage(), true);
        // The back picture takes only the table's scale and keeps the position it has in the item.
        MatchPiece(back_image_.get(), skin->backBg(), false);
    }
}

void Hint_CardItemUI::RefreshCardFrontSkin(const Object::Card* card) {
    if (!card) return;
    SetShown(front_obj_, true);
    SetShown(back_obj_, false);
    using Fronts = Info::User::CardFrontSkinInfoManager;
    const Fronts* fronts = Info::UserInfo<Fronts>::instance();
    // When the manager or the skin is missing, each picture gets an empty sprite, and Paint
    // switches that image off.
    const Info::User::CardFrontSkinInfo* skin = fronts ? fronts->GetCardFrontSkinInfoByFrontSkinID(card->frontSkinID()) : nullptr;
    const int id = card->cardID();
    Paint(main_image_.get(), skin ? skin->GetMainSpriteByCardID(id) : std::nullopt);
    Paint(number_image_.get(), skin ? skin->GetNumberSpriteByCardID(id) : std::nullopt);
    Paint(type_image_.get(), skin ? skin->GetTypeSpriteByCardID(id) : std::nullopt);
    // The background image serves both sides, so the front and back refresh each repaint it. A
    // pooled item may have shown the other side before.
    Paint(bg_image_.get(), skin ? skin->GetBgSpriteByCardID(id) : std::nullopt, false);
}

void Hint_CardItemUI::RefreshCardBackSkin(const Object::Card* card) {
    if (!card) return;
    SetShown(front_obj_, false);
    SetShown(back_obj_, true);
    using Backs = Info::User::CardBackSkinInfoManager;
    const Backs* backs = Info::UserInfo<Backs>::instance();
    const Info::User::CardBackSkinInfo* skin = backs ? backs->GetCardBackSkinInfoByBackSkinID(card->backSkinID()) : nullptr;
    Paint(bg_image_.get(), skin ? skin->skinBgSprite() : std::nullopt, false);
    Paint(back_image_.get(), skin ? skin->skinSprite() : std::nullopt, false);
}

void Hint_CardItemUI::MoveToTarget(engine::Vector3 world_target) {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    // An earlier move is ended first, so two tweens don't pull the item to different places.
    tweens->Kill(move_tween_);
    // Raised before the tween starts and lowered when it completes; the wait in DoShowHint depends
    // on this. Without a tween manager the method returns above and nothing flies.
    move_ = true;
    move_tween_ = tweens->MoveLocal(&gameObject(), ToUI(world_target), time_)
                      .SetEase(ease_)
                      .OnComplete([this] { move_ = false; })
                      .handle();
}

void Hint_CardItemUI::FadeOutBackImage() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    const auto pulse = [&](engine::Image* image, engine::TweenHandle& handle) {
        // Puts the image back to its starting alpha before a new pulse. Starting from a half-faded
        // image would make that the new bright end.
        tweens->Rewind(handle);
        handle = {};
        if (!image) return;
        // Fades to half alpha and back, and with -1 loops it repeats until UnInit rewinds it.
        handle = tweens->Fade({engine::Ref<engine::Component>(image)}, 0.5f, time_)
                     .SetEase(engine::Ease::InQuad)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .handle();
    };
    pulse(bg_image_.get(), bg_fade_);
    pulse(back_image_.get(), back_fade_);
}

void Hint_CardItemUI::UnInit() {
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
        // The move is simply ended, but the fades are rewound, so that a pooled item doesn't come
        // back half transparent.
        tweens->Kill(move_tween_);
        tweens->Rewind(bg_fade_);
        tweens->Rewind(back_fade_);
    }
    move_tween_ = {};
    bg_fade_ = {};
    back_fade_ = {};
}

// ---- Hint_CardAttachHintUI

void Hint_CardAttachHintUI::DescribeFields(engine::ComponentTypeBuilder<Hint_CardAttachHintUI>& type) {
    type.Reference("item_template", &Hint_CardAttachHintUI::item_template_)
        .Field("move_time", &Hint_CardAttachHintUI::move_time_)
        .Field("on_finish", &Hint_CardAttachHintUI::on_finish_);
}

void Hint_CardAttachHintUI::Init(const std::vector<HintMove>& list) {
    // Any earlier run is stopped first; otherwise two routines would drive the same pooled items.
    StopRoutine(routine_);
    routine_ = {};
    if (list.empty()) {
        ShowDeckHint();
        return;
    }
    routine_ = StartRoutine(DoShowHintList(list));
}

void Hint_CardAttachHintUI::UnInit() {
    StopRoutine(routine_);
    routine_ = {};
    // A routine stopped midway doesn't reach the cleanup at the end of DoShowHint, so the items
    // are reset and hidden here. They stay in the pool for the next hint.
    for (const auto& ref : card_item_ui_list_) {
        if (Hint_CardItemUI* item = ref.get()) {
            item->UnInit();
            item->SetActive(false);
        }
    }
}

void Hint_CardAttachHintUI::MoveFrame() {
    for (const auto& ref : card_item_ui_list_) {
        if (Hint_CardItemUI* item = ref.get()) item->MoveFrame();
    }
}

// The pool grows by one item at a time, so new indices must be asked for in order. With 2 items,
// index 2 makes the third, while index 4 returns null.
Hint_CardItemUI* Hint_CardAttachHintUI::GetCardItemUIByIndex(int index) {
    if (index < 0) return nullptr;
    const auto count = static_cast<int>(card_item_ui_list_.size());
    if (index == count) {
        const Hint_CardItemUI* tpl = item_template_.get();
        if (!tpl) {
            engine::Log::Once("Hint_CardAttachHintUI.template", engine::LogLevel::Error, "ui",
                              "Hint_CardAttachHintUI: no card template; no hint is shown");
            return nullptr;
        }
        Hint_CardItemUI* made = gameObject().world().Instantiate(*tpl, &gameObject());
        // New items start hidden; the caller switches them on when it has a card to show.
        made->SetActive(false);
        card_item_ui_list_.emplace_back(made);
    }
    return index < static_cast<int>(card_item_ui_list_.size()) ? card_item_ui_list_[static_cast<size_t>(index)].get() : nullptr;
}

void Hint_CardAttachHintUI::ShowDeckHint() {
    const auto* groups = Object::SlotGroupManager::instance();
    const Object::SlotGroup* deck = groups ? groups->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Deck) : nullptr;
    if (!deck) return;
    // Goes through the deck's slots from the last one and stops at the first that holds a card, so
    // a single card pulses. If all are empty, nothing is shown.
    for (int r = 0; r < deck->GetCountOfSlot(); ++r) {
        const Object::Slot* slot = deck->GetSlotByReverseIndex(r);
        const Object::Card* card = slot ? slot->GetCardByIndex(0) : nullptr;
        if (!card) continue;
        Hint_CardItemUI* item = GetCardItemUIByIndex(0);
        if (!item) return;
        item->SetActive(true);
        item->Init(*card, false);
        item->SetEase(ease_type_);
        // The time must be set before FadeOutBackImage, which reads it when it creates the tweens.
        item->SetTime(kDeckPulseTime);
        item->FadeOutBackImage();
        return;
    }
}

// The list is taken by value, so the coroutine owns its copy and the caller's list may change
// while the hints play.
engine::Routine Hint_CardAttachHintUI::DoShowHintList(std::vector<HintMove> list) {
    // Each move is awaited to its end before the next begins. onFinish is reached only when the
    // whole list has played, not when the routine is stopped.
    for (HintMove& hint : list) co_await DoShowHint(std::move(hint));
    if (onFinish) onFinish();
}

engine::Routine Hint_CardAttachHintUI::DoShowHint(HintMove hint) {
    const Object::CardManager* cards = Object::CardManager::instance();
    const Object::SlotManager* slots = Object::SlotManager::instance();
    const Object::Slot* target = slots ? slots->GetSlotByUniqueID(hint.target_slot_uid) : nullptr;
    // Holds references instead of plain pointers, because an item could be destroyed while the
    // routine waits between frames.
    std::vector<engine::Ref<Hint_CardItemUI>> used;
    if (cards && target) {
        // The real cards don't move, so this count is the first free place. With 4 cards in the
        // slot, a move of two lands at places 4 and 5.
        const int landed = target->GetCountOfCard();
        for (size_t i = 0; i < hint.card_uids.size(); ++i) {
            const Object::Card* card = cards->GetCardByUniqueID(hint.card_uids[i]);
            Hint_CardItemUI* item = card ? GetCardItemUIByIndex(static_cast<int>(i)) : nullptr;
            // A card that can't be found is skipped, and the others keep their own index and
            // landing place.
            if (!item) continue;
            item->SetActive(true);
            item->SetEase(ease_type_);
            item->SetTime(move_time_);
            item->Init(*card, true);
            // The card's local place in the slot is added to the slot's position to get a world
            // target, which MoveToTarget converts to UI.
            item->MoveToTarget(target->position() + target->GetCardLocalPositionByIndex(landed + static_cast<int>(i)));
            used.emplace_back(item);
        }
    }
    // An empty list gives false, so a hint with no target or no cards ends at once without waiting
    // for a frame. An item that has been destroyed counts as landed.
    const auto flying = [&used] {
        return std::any_of(used.begin(), used.end(), [](const engine::Ref<Hint_CardItemUI>& r) {
            const Hint_CardItemUI* item = r.get();
            return item && item->isMove();
        });
    };
    while (flying()) co_await engine::NextFrame();
    for (const auto& ref : used) {
        if (Hint_CardItemUI* item = ref.get()) {
            item->UnInit();
            item->SetActive(false);
        }
    }
}

// ---- Hint_OrientationUI

void Hint_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Hint_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Hint_OrientationUI::orientation_)
        .Reference("hint_ui", &Hint_OrientationUI::hint_ui_);
}

void Hint_OrientationUI::Active(const std::vector<HintMove>& list) {
    if (Hint_CardAttachHintUI* hint = hint_ui_.get()) hint->Init(list);
}

void Hint_OrientationUI::Deactive() {
    if (Hint_CardAttachHintUI* hint = hint_ui_.get()) hint->UnInit();
}

void Hint_OrientationUI::MoveFrame() {
    if (Hint_CardAttachHintUI* hint = hint_ui_.get()) hint->MoveFrame();
}

// ---- HintPopupUI

void HintPopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void HintPopupUI::Active(const Base::Params& param) {
    SetActive(true);
    if (auto hints = param.TryGet<std::vector<Rule::HintResult>>("hint_list")) {
        hint_result_list_ = HintMove::From(*hints);
    } else {
        engine::Log::Error("ui", "HintPopupUI: no hint list under \"hint_list\"; the stock is shown");
        // The previous opening's hints are dropped, so they can't be shown again by mistake.
        hint_result_list_.clear();
    }
    ActiveUI(UIManager::CurrentOrientation());
}

void HintPopupUI::Deactive() {
    if (Hint_OrientationUI* layout = layouts_.active()) {
        // The hints are stopped and their items hidden before the layout is switched off and
        // forgotten.
        layout->Deactive();
        layout->SetActive(false);
    }
    layouts_.Forget();
    SetActive(false);
}

void HintPopupUI::MoveFrame() {
    if (Hint_OrientationUI* layout = layouts_.active()) layout->MoveFrame();
}

void HintPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Hint_OrientationUI* next = layouts_.Find(orientation);
    if (!next) return;
    // The old layout is shut down even when it is also the next one, so its routine stops and the
    // hints start again with fresh positions.
    if (Hint_OrientationUI* old = layouts_.active()) {
        old->Deactive();
        old->SetActive(false);
    }
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active(hint_result_list_);
}

void HintPopupUI::OnCloseClick() {
    if (onClose) onClose();
}

void HintPopupUI::OnNotFoundHint() {
    if (onNotFoundHint) onNotFoundHint();
}

bool HintPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Hint_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    // The layout names its end-of-hints handler as text, and it is turned into a call once, at
    // adoption. An empty name means none is wanted, while an unknown name is logged and leaves
    // onFinish empty.
    if (Hint_CardAttachHintUI* hint = layout->hintUI(); hint && !hint->onFinishHandler().empty()) {
        hint->onFinish = FindHandler(hint->onFinishHandler());
        if (!hint->onFinish) {
            engine::Log::Error("ui", "HintPopupUI: no handler '" + hint->onFinishHandler() + "' for the end of the hints");
        }
    }
    return true;
}

std::function<void()> HintPopupUI::FindHandler(std::string_view name) {
    // These names serve the layout's on_finish field as well as callers of FindHandler, so
    // renaming one means changing the layouts too.
    static const HandlerTable<HintPopupUI> kHandlers{{"OnCloseClick", &HintPopupUI::OnCloseClick},
                                                     {"OnNotFoundHint", &HintPopupUI::OnNotFoundHint}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
