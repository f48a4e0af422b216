/*
 * Decides which piles take a card and which of them a tapped card goes to. IsAttachable holds the
 * rule for one card and one pile; the list searches apply it to each pile of a group except the
 * card's own. FindAttachableSlot then narrows that list by suit, by run length and by distance, in
 * that order, so a later test only separates piles the earlier ones left equal. Piles, cards and
 * runs are looked up through the singleton managers on each call, and a missing manager counts as
 * no match.
 */
#include "rule/card_attach_checker_spider_impl.h"

#include <algorithm>
#include <cstdlib>

#include "core/base/extend_method.h"
#include "rule/card_attach_hinter_spider_impl.h"
#include "rule/card_link_checker_manager.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace Client::Rule {
namespace {

using Object::Slot;
using Object::SlotGroupType;

const Object::SlotGroup* PlayGroup() {
    const Object::SlotGroupManager* groups = Object::SlotGroupManager::instance();
    return groups == nullptr ? nullptr : groups->GetSlotGroupBySlotGroupType(SlotGroupType::Play);
}

// Without a link registry each pile gets -1, so the run length then favours none of them.
int RunLength(const Slot& slot) {
    const CardLinkCheckerManager* links = CardLinkCheckerManager::instance();
    return links == nullptr ? -1 : links->GetReverseIndexOfLinkedCard(slot.uniqueID());
}

}  // namespace

// Takes unique ids, not indexes, and an id that finds no pile or card gives false. It does not ask
// whether the card is free to move or already lies on that pile.
bool CardAttachChecker_SpiderImpl::IsAttachable(int curr_card_uid, int target_slot_uid) const {
    const Object::SlotManager* slots = Object::SlotManager::instance();
    const Slot* slot = slots == nullptr ? nullptr : slots->GetSlotByUniqueID(target_slot_uid);
    if (slot == nullptr) return false;
    // Has to stand before the empty-pile test, which would otherwise let any card onto an empty
    // foundation.
    if (slot->slotGroupType() == SlotGroupType::Deck || slot->slotGroupType() == SlotGroupType::Trash) return false;
    const Object::CardManager* cards = Object::CardManager::instance();
    const Object::Card* card = cards == nullptr ? nullptr : cards->GetCardByUniqueID(curr_card_uid);
    if (card == nullptr) return false;
    const Object::Card* last = slot->GetCardAtLast();
    if (last == nullptr) return true;
    if (!last->isOpened()) return false;
    // The argument order matters: the moving card comes first and the pile's top card second, so a
    // seven goes onto an eight but an eight does not go onto a seven.
    return ExtendMethod::IsNextNumber(card->cardNumberType(), last->cardNumberType());
}

std::vector<Slot*> CardAttachChecker_SpiderImpl::FindAttachableSlotListBySlotType(const Object::Card& card,
                                                                                   SlotGroupType slot_group_type) const {
    std::vector<Slot*> out;
    const Object::SlotGroupManager* groups = Object::SlotGroupManager::instance();
    const Object::SlotGroup* group = groups == nullptr ? nullptr : groups->GetSlotGroupBySlotGroupType(slot_group_type);
    if (group == nullptr) return out;
    const Slot* own = card.slot();
    for (int i = 0; i < group->GetCountOfSlot(); ++i) {
        Slot* slot = group->GetSlotByIndex(i);
        // The card's own pile is left out here because IsAttachable does not look at where the
        // card lies.
        if (slot == nullptr || slot == own) continue;
        if (IsAttachable(card.uniqueID(), slot->uniqueID())) out.push_back(slot);
    }
    return out;
}

std::vector<Slot*> CardAttachChecker_SpiderImpl::FindAttachableSlotList(const Object::Card& card) const {
    return FindAttachableSlotListBySlotType(card, SlotGroupType::Play);
}

Slot* CardAttachChecker_SpiderImpl::FindAttachableSlot(const Object::Card& card) const {
    std::vector<Slot*> candidates = FindAttachableSlotList(card);
    if (candidates.empty()) return nullptr;
    std::vector<Slot*> same_suit = FindEqualTypeSlotListOfLastCard(card.cardType(), candidates);
    // Suit is a preference, not a condition: with no match the full list goes on to the next test.
    if (!same_suit.empty()) candidates = std::move(same_suit);
    candidates = FindHighLinkedCardList(candidates);
    const Object::SlotGroup* play = PlayGroup();
    // A card outside any pile gets -1; the distance is then the column's index plus one, which
    // makes the leftmost candidate the nearest.
    const int own_index = play != nullptr && card.slot() != nullptr ? play->GetIndexOfSlot(*card.slot()) : -1;
    return FindNearPlaySlot(own_index, candidates);
}

std::vector<Slot*> CardAttachChecker_SpiderImpl::FindEqualTypeSlotListOfLastCard(Data::Definition::CardType card_type,
                                                                                 const std::vector<Slot*>& slots) {
    std::vector<Slot*> out;
    for (Slot* slot : slots) {
        // An empty column has no top card and never matches, so a column with the same suit on top
        // is preferred to an empty one.
        if (slot != nullptr && CardAttachHinter_SpiderImpl::IsEqualTypeSlotOfLastCard(card_type, *slot)) {
            out.push_back(slot);
        }
    }
    return out;
}

std::vector<Slot*> CardAttachChecker_SpiderImpl::FindHighLinkedCardList(const std::vector<Slot*>& slots) {
    std::vector<Slot*> out;
    int best = 0;
    for (Slot* slot : slots) {
        if (slot == nullptr) continue;
        const int run = RunLength(*slot);
        // The first pile is taken whatever its run, even -1. A longer run discards the piles
        // gathered so far and an equal one joins them: runs 2, 5, 5, 1 leave the second and third
        // pile.
        if (out.empty() || run > best) {
            out.assign(1, slot);
            best = run;
        } else if (run == best) {
            out.push_back(slot);
        }
    }
    return out;
}

// With own_index 4 and candidates at 2, 6 and 7 the distances are 2, 2 and 3: column 2 is chosen
// first, then 6 replaces it on the tie because it lies to the right. Null when no candidate is
// given or there is no play group.
Slot* CardAttachChecker_SpiderImpl::FindNearPlaySlot(int own_index, const std::vector<Slot*>& slots) {
    const Object::SlotGroup* play = PlayGroup();
    if (play == nullptr) return nullptr;
    Slot* choice = nullptr;
    int best_distance = 100;
    for (Slot* slot : slots) {
        if (slot == nullptr) continue;
        const int index = play->GetIndexOfSlot(*slot);
        const int distance = std::abs(own_index - index);
        if (distance < best_distance) {
            choice = slot;
            best_distance = distance;
        } else if (distance == best_distance && index > own_index) {
            choice = slot;
        }
    }
    return choice;
}

}  // namespace Client::Rule
