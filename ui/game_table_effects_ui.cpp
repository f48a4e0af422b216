/*
 * Puts card labels and card effects over the table by turning world positions into UI positions
 * through the UIManager. The inspector list keeps a pool of labels: Refresh grows it and binds
 * labels to cards by index, then MoveFrame makes each bound label follow its card. The trash
 * effects use the card's suit as an index into their lists. One class plays its effect as soon as
 * it is told of a card, the other first waits in a routine until the card is idle.
 */
#include "ui/game_table_effects_ui.h"

#include <string>

#include "core/base/game_sound_manager.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Without a UIManager this gives the zero vector, so callers need no check of their own.
engine::Vector3 UIPositionOf(engine::Vector3 world) {
    const UIManager* root = UIManager::instance();
    return root ? root->WorldPositionToUIPosition(world) : engine::Vector3{};
}

std::string VectorText(engine::Vector3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buffer;
}

}  // namespace

void Game_CardInfoListItemUI::DescribeFields(engine::ComponentTypeBuilder<Game_CardInfoListItemUI>& type) {
    type.Reference("info_text", &Game_CardInfoListItemUI::info_text_);
}

void Game_CardInfoListItemUI::MoveFrame() {
    if (!card_) return;
    // The 100 is added after the conversion, so the gap beside the card is in UI units and doesn't
    // change with the table's scale.
    SetLocalPosition(UIPositionOf(card_->position()) + engine::Vector3{100.f, 0.f, 0.f});
    if (engine::Text* text = info_text_.get()) {
        text->SetText(VectorText(card_->localPosition()) + "\n" + std::to_string(card_->sortingOrder()));
    }
}

void Game_CardInfoListUI::Refresh() {
    const Object::CardManager* cards = Object::CardManager::instance();
    const int count = cards ? cards->GetCountOfCard() : 0;
    // The pool grows but doesn't shrink: with 5 labels and 3 cards nothing is made, and labels 3
    // and 4 are unbound and hidden below. The break matters, since a failed item leaves the size
    // unchanged and the loop would not end.
    while (static_cast<int>(item_ui_list_.size()) < count && item_template_) {
        engine::Object* item = item_template_->Instantiate(gameObject().world(), &gameObject());
        auto* ui = item ? item->GetComponent<Game_CardInfoListItemUI>() : nullptr;
        if (!ui) break;
        item_ui_list_.emplace_back(ui);
    }
    for (size_t i = 0; i < item_ui_list_.size(); ++i) {
        Game_CardInfoListItemUI* item = item_ui_list_[i].get();
        if (!item) continue;
        const bool bound = static_cast<int>(i) < count;
        item->Bind(bound ? cards->GetCardByIndex(static_cast<int>(i)) : nullptr);
        item->SetActive(bound);
    }
}

void Game_CardInfoListUI::UnInit() {
    for (const auto& ref : item_ui_list_) {
        // Lets go of the raw card pointers, so a later MoveFrame returns early instead of reading
        // a card that may be gone.
        if (Game_CardInfoListItemUI* item = ref.get()) item->Bind(nullptr);
    }
}

void Game_CardInfoListUI::MoveFrame() {
    for (const auto& ref : item_ui_list_) {
        if (Game_CardInfoListItemUI* item = ref.get()) item->MoveFrame();
    }
}

void Game_MoveCardToTrashUI::DescribeFields(engine::ComponentTypeBuilder<Game_MoveCardToTrashUI>& type) {
    type.References("trash_effect_ui", &Game_MoveCardToTrashUI::trash_effect_ui_);
}

void Game_MoveCardToTrashUI::Refresh() {
    for (const auto& ref : trash_effect_ui_) {
        if (UIEffect* effect = ref.get()) effect->Stop();
    }
}

void Game_MoveCardToTrashUI::ShowParticleUI(int index, engine::Vector3 world_position) {
    if (index < 0 || index >= static_cast<int>(trash_effect_ui_.size())) return;
    UIEffect* effect = trash_effect_ui_[static_cast<size_t>(index)].get();
    if (!effect) return;
    effect->SetUIPosition(UIPositionOf(world_position));
    effect->Stop();
    effect->Play(false);
}

void Game_MoveCardToTrashUI::OnMovedTrashSlot(const Object::Card& card) {
    const Object::Slot* slot = card.slot();
    ShowParticleUI(static_cast<int>(card.cardType()), slot ? slot->position() : card.position());
}

void Game_TrashEffectUI::DescribeFields(engine::ComponentTypeBuilder<Game_TrashEffectUI>& type) {
    type.References("effect_list", &Game_TrashEffectUI::effect_list_);
}

void Game_TrashEffectUI::OnNotifyTrash(Object::Card* card) {
    if (!card || !isActiveAndEnabled()) return;
    const int suit = static_cast<int>(card->cardType());
    if (suit < 0 || suit >= static_cast<int>(effect_list_.size())) return;
    // The lambda captures nothing: its values are parameters, which the coroutine frame copies,
    // while captures would die with the temporary lambda at the first wait.
    StartRoutine([](Game_TrashEffectUI* self, Object::Card* c, int index) -> engine::Routine {
        co_await engine::WaitUntil([c] { return c->IsCurrStateType(Object::CardStateType::Idle); });
        if (UIEffect* effect = self->effect_list_[static_cast<size_t>(index)].get()) {
            // The position is read after the wait, so it is where the card has come to rest.
            const Object::Slot* slot = c->slot();
            effect->SetUIPosition(UIPositionOf(slot ? slot->position() : c->position()));
            effect->Play(true);
        }
        if (auto* sounds = Base::GameSoundManager::instance()) sounds->PlayFXSound("KEY_TRASH_FINISH");
    }(this, card, suit));
}

}  // namespace Client::UI
