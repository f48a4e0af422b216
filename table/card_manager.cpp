/*
 * Owns the cards on the table, finds them by unique id, moves them once per frame and passes their
 * events on. A running count of cards outside Idle answers whether the whole table is at rest
 * without a scan. A removed card goes to a graveyard that the next MoveFrame empties, so code
 * still running inside one of its events keeps a live object. During a frame a removed card leaves
 * a null in the list, which is why the loops test each entry.
 */
#include "table/card_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "table/game_root.h"
#include "table/table_screen.h"

namespace Client::Object {

namespace {
constexpr const char* kCategory = "CardManager";
}  // namespace

void CardManager::Init() {
    if (ininted_) UnInit();
    graveyard_.clear();
    engine::Object* root = GameRoot::Find(object().world());
    if (!root) engine::Log::Error(kCategory, "no object tagged \"GameRoot\"; cards go under the scene root");
    game_root_ = root;
    ininted_ = true;
}

void CardManager::UnInit() {
    // The list, the dictionary and the count are emptied before any card is torn down, so
    // callbacks raised meanwhile find no cards and cannot change the count.
    auto cards = std::move(card_list_);
    card_list_.clear();
    card_dict_.clear();
    busy_count_ = 0;
    for (auto& card : cards) {
        if (!card) continue;
        card->UnInit();
        // Comes after the card's UnInit, so events raised by the teardown are still passed on.
        Unsubscribe(*card);
        graveyard_.push_back(std::move(card));
    }
    ininted_ = false;
}

void CardManager::OnDestroy() {
    UnInit();
    graveyard_.clear();
    engine::Singleton<CardManager>::OnDestroy();
}

void CardManager::MoveFrame() {
    graveyard_.clear();
    if (!ininted_) return;
    // While this is above zero, Compact leaves nulls in place and indices do not shift. If card 1
    // of 5 destroys card 3, entry 3 turns null and card 4 still moves in this frame.
    ++ticking_;
    // Cards created during the loop lie beyond this count and first move in the next frame. The
    // second bound covers a list emptied by UnInit on the way.
    const size_t count = card_list_.size();
    for (size_t i = 0; i < count && i < card_list_.size(); ++i) {
        if (CardImpl* card = card_list_[i].get()) card->MoveFrame();
    }
    --ticking_;
    Compact();
}

void CardManager::Compact() {
    if (ticking_ == 0) std::erase(card_list_, nullptr);
}

Card* CardManager::GetCardByIndex(int index) const {
    if (index < 0 || index >= GetCountOfCard()) return nullptr;
    return card_list_[static_cast<size_t>(index)].get();
}

Card* CardManager::GetCardByUniqueID(int card_uid) const {
    const auto it = card_dict_.find(card_uid);
    return it == card_dict_.end() ? nullptr : it->second;
}

Card* CardManager::GetCardByCardID(int card_id) const {
    // Several cards may share a card id; the first in list order wins.
    for (const auto& card : card_list_) {
        if (card && card->cardID() == card_id) return card.get();
    }
    return nullptr;
}

void CardManager::OnCardChangeState(Card& card, CardStateType state_type) {
    const auto it = card_dict_.find(card.uniqueID());
    // A card not yet or no longer registered is left out of the count, but its event is still
    // passed on.
    if (it != card_dict_.end() && it->second == &card) CountBusy(*it->second);
    onChangeState.Raise(card, state_type);
}

// Events arrive after nested switches, so the card's state is read rather than the event's.
void CardManager::CountBusy(CardImpl& card) {
    const bool busy = !card.IsCurrStateType(CardStateType::Idle);
    // The flag on the card keeps it from being counted twice: Idle to Deploy adds 1, Deploy to
    // Open adds nothing, and Open to Idle takes 1 away.
    if (busy == card.countedBusy()) return;
    card.SetCountedBusy(busy);
    busy_count_ += busy ? 1 : -1;
}

// True for an empty table, whatever the type.
bool CardManager::IsAllStateType(CardStateType card_state_type) const {
    if (card_state_type == CardStateType::Idle) return busy_count_ == 0;
    return std::all_of(card_list_.begin(), card_list_.end(),
                       [card_state_type](const auto& c) { return !c || c->IsCurrStateType(card_state_type); });
}

void CardManager::SetCheatOpen(bool open) {
    for (auto& card : card_list_) {
        if (card) card->SetCheatOpen(open);
    }
}

void CardManager::RefreshCardSkinAll(int front_skin_id, int back_skin_id) {
    for (auto& card : card_list_) {
        if (card) card->RefreshCardSkin(front_skin_id, back_skin_id);
    }
}

void CardManager::SetCardSize(engine::Vector2 slot_size) {
    for (auto& card : card_list_) {
        if (card) card->SetCardSize({slot_size.x, slot_size.y, 0.f});
    }
}

Card* CardManager::CreateCard(int unique_id, int card_id, int front_skin_id, int back_skin_id) {
    if (card_dict_.contains(unique_id)) {
        engine::Log::Error(kCategory, "card " + std::to_string(unique_id) + " is already on the table");
        return nullptr;
    }
    auto card = std::make_unique<CardImpl>();
    // Subscribed before Init, so listeners also hear the card's first state change.
    Subscribe(*card);
    card->SetIDs(unique_id, card_id, front_skin_id, back_skin_id);
    const engine::Object* card_template = card_template_;
    // A template set on the manager takes precedence over the one looked up by path.
    if (!card_template) card_template = templates_.Get(object().world(), CardTemplateValues::kPath);
    card->Init(card_template, game_root_.get(), TableScreen::Current().pixels_per_unit);
    CardImpl* raw = card.get();
    card_list_.push_back(std::move(card));
    card_dict_.emplace(unique_id, raw);
    // State changes during Init came before registration and were not counted, so the state is
    // read once here.
    CountBusy(*raw);
    return raw;
}

Card* CardManager::CreateCard(int card_id, int front_skin_id, int back_skin_id) {
    return CreateCard(GenerateID(), card_id, front_skin_id, back_skin_id);
}

void CardManager::DestroyCard(int unique_id) {
    const auto it = card_dict_.find(unique_id);
    if (it == card_dict_.end()) return;
    CardImpl* card = it->second;
    // The card's share of the count is given back before it leaves the dictionary, because later
    // state changes no longer reach CountBusy.
    if (card->countedBusy()) {
        card->SetCountedBusy(false);
        --busy_count_;
    }
    card_dict_.erase(it);
    card->UnInit();
    Unsubscribe(*card);
    const auto pos = std::find_if(card_list_.begin(), card_list_.end(), [card](const auto& c) { return c.get() == card; });
    if (pos != card_list_.end()) {
        // Ownership moves to the graveyard and leaves a null behind, which Compact erases at once
        // unless a frame is running.
        graveyard_.push_back(std::move(*pos));
        Compact();
    }
}

void CardManager::ChangeOrientation(engine::ScreenOrientation /*orientation*/) {
    for (auto& card : card_list_) {
        // Passing true keeps the drawing order while the cards slide back to their fan positions.
        if (card) card->Restore(true);
    }
}

void CardManager::Subscribe(CardImpl& card) {
    card.onSelect.Add(this, &CardManager::OnCardSelect);
    card.onDragBegin.Add(this, &CardManager::OnCardDragBegin);
    card.onDragStay.Add(this, &CardManager::OnCardDragStay);
    card.onDragEnd.Add(this, &CardManager::OnCardDragEnd);
    card.onChangeState.Add(this, &CardManager::OnCardChangeState);
}

void CardManager::Unsubscribe(CardImpl& card) {
    card.onSelect.RemoveAll(this);
    card.onDragBegin.RemoveAll(this);
    card.onDragStay.RemoveAll(this);
    card.onDragEnd.RemoveAll(this);
    card.onChangeState.RemoveAll(this);
}

}  // namespace Client::Object
