/*
 * Carries a run of cards under the pointer between being picked up and being let go. SetKeyCard
 * collects the run from the key card's pile, raises it and notes the pointer's place; each
 * DragCard then shifts the run by the movement since that note, and RestoreDragCard lowers it and
 * sends it home. Only ids are kept between calls, so each step looks its cards up again and passes
 * over those no longer found.
 */
#include "rule/card_drag_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/object.h"
#include "rule/table_pointer.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"

namespace Client::Rule {

namespace {

constexpr const char* kCategory = "CardDragController";

Object::Card* FindCard(int unique_id) {
    const Object::CardManager* cards = Object::CardManager::instance();
    // Id 0 marks "no card" here, so it is answered without asking the registry.
    return cards && unique_id != 0 ? cards->GetCardByUniqueID(unique_id) : nullptr;
}

}  // namespace

void CardDragController::Init() {
    if (inited_) UnInit();
    inited_ = true;
}

void CardDragController::UnInit() {
    Clear();
    inited_ = false;
}

void CardDragController::ReInit() {
    UnInit();
    Init();
}

Object::Card* CardDragController::keyCard() const { return FindCard(key_card_uid_); }

Object::Card* CardDragController::GetCardByIndex(int index) const {
    if (index < 0 || index >= GetCountOfCard()) return nullptr;
    return FindCard(card_list_[static_cast<size_t>(index)]);
}

void CardDragController::SetKeyCard(int card_unique_id) {
    Object::Card* key = FindCard(card_unique_id);
    std::vector<Object::Card*> run;
    if (key) {
        const Object::Slot* slot = key->slot();
        if (slot) run = slot->GetCardListOfChildCard(*key);
        // A key card that lies in no pile, or whose pile lists nothing for it, still makes a run
        // of one.
        if (run.empty()) run.push_back(key);
    }
    // A run still held goes home first, except the cards the new run takes over where they are.
    const std::vector<int> held = std::move(card_list_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the new
    // run is added.
    Clear();
    for (int uid : held) {
        // With 5, 6, 7 held and a new run of 6, 7, only 5 is lowered and restored; the other two
        // stay where they were dragged to.
        if (std::any_of(run.begin(), run.end(), [uid](const Object::Card* c) { return c->uniqueID() == uid; })) {
            continue;
        }
        if (Object::Card* card = FindCard(uid)) {
            card->SetOffsetSortingOrder(0);
            card->Restore(false);
        }
    }
    if (!key) {
        engine::Log::Error(kCategory, "no card " + std::to_string(card_unique_id) + " to hold");
        return;
    }
    key_card_uid_ = card_unique_id;
    for (Object::Card* card : run) {
        card_list_.push_back(card->uniqueID());
        card->SetOffsetSortingOrder(kDragSortingOffset);
    }
    // Without a pointer position the old reference point stays in place.
    offset_ = TablePointer::WorldPosition(object().world()).value_or(offset_);
}

void CardDragController::DragCard() {
    if (card_list_.empty()) return;
    const std::optional<engine::Vector3> position = TablePointer::WorldPosition(object().world());
    // The reference point is left alone here, so the next step with a position covers the whole
    // gap.
    if (!position) return;
    const engine::Vector3 delta = *position - offset_;
    for (int uid : card_list_) {
        if (Object::Card* card = FindCard(uid)) card->MovePosition(delta);
    }
    // Movement is counted step by step: a pointer going from x 2 to 5 to 6 shifts the cards by 3,
    // then 1. Without this line the second shift would be 4.
    offset_ = *position;
}

void CardDragController::RestoreDragCard() {
    if (key_card_uid_ == 0) return;
    key_card_uid_ = 0;
    const std::vector<int> run = std::move(card_list_);
    card_list_.clear();
    for (int uid : run) {
        if (Object::Card* card = FindCard(uid)) {
            card->SetOffsetSortingOrder(0);
            card->Restore(false);
        }
    }
}

void CardDragController::Clear() {
    card_list_.clear();
    key_card_uid_ = 0;
}

}  // namespace Client::Rule
