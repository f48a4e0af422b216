/*
 * Passes each question about where a card may go to the attach checker that the registry holds as
 * active, and answers with null, an empty list or false when there is none.
 */
#include "rule/card_attach_checker_manager.h"

#include "rule/card_attach_checker_spider_impl.h"

namespace Client::Rule {

// Holds factories, not objects, because the registry builds fresh checkers from them. A checker
// for another game type has to be added here before ActiveCardAttachChecker can find it.
std::vector<CardAttachCheckerManager::Factory> CardAttachCheckerManager::DefaultFactories() {
    return {[] { return std::make_unique<CardAttachChecker_SpiderImpl>(); }};
}

Object::Slot* CardAttachCheckerManager::FindAttachableSlot(const Object::Card& card) const {
    const CardAttachCheckerImpl* active = registry_.active();
    return active == nullptr ? nullptr : active->FindAttachableSlot(card);
}

std::vector<Object::Slot*> CardAttachCheckerManager::FindAttachableSlotList(const Object::Card& card) const {
    const CardAttachCheckerImpl* active = registry_.active();
    return active == nullptr ? std::vector<Object::Slot*>{} : active->FindAttachableSlotList(card);
}

std::vector<Object::Slot*> CardAttachCheckerManager::FindAttachableSlotListBySlotType(
    const Object::Card& card, Object::SlotGroupType slot_group_type) const {
    const CardAttachCheckerImpl* active = registry_.active();
    return active == nullptr ? std::vector<Object::Slot*>{}
                             : active->FindAttachableSlotListBySlotType(card, slot_group_type);
}

// No active checker means no, so a caller need not test for one first.
bool CardAttachCheckerManager::IsAttachable(int curr_card_uid, int target_slot_id) const {
    const CardAttachCheckerImpl* active = registry_.active();
    return active != nullptr && active->IsAttachable(curr_card_uid, target_slot_id);
}

}  // namespace Client::Rule
