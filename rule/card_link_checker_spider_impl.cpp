/*
 * Measures the Spider run at the open end of a pile by walking down from the top card and testing
 * each neighbouring pair. The pair test works on definition rows, not on the cards on the table,
 * so the walk hands it definition ids.
 */
#include "rule/card_link_checker_spider_impl.h"

#include "core/base/extend_method.h"
#include "core/data/card_data_manager.h"
#include "core/data/definition_data.h"
#include "table/card.h"
#include "table/slot.h"
#include "table/slot_manager.h"

namespace Client::Rule {

int CardLinkChecker_SpiderImpl::GetReverseIndexOfLinkedCard(int slot_uid) const {
    const Object::SlotManager* slots = Object::SlotManager::instance();
    const Object::Slot* slot = slots == nullptr ? nullptr : slots->GetSlotByUniqueID(slot_uid);
    if (slot == nullptr || slot->IsEmptySlot()) return -1;
    int count = 0;
    // From bottom to top 9, 7, 6, 5 of one suit, all face up, gives 2: 5 links to 6 and 6 to 7,
    // then 7 fails on 9. The bottom card has nothing beneath it, so the walk ends at index 1.
    for (int i = slot->GetCountOfCard() - 1; i > 0; --i) {
        const Object::Card* upper = slot->GetCardByIndex(i);
        const Object::Card* lower = slot->GetCardByIndex(i - 1);
        // Testing the lower card is enough further down, since it becomes the upper card of the
        // next pair. The top card's own face is not tested.
        if (upper == nullptr || lower == nullptr || !lower->isOpened()) break;
        if (!IsLinkableCard(upper->cardID(), lower->cardID())) break;
        ++count;
    }
    return count;
}

bool CardLinkChecker_SpiderImpl::IsLinkableCard(int curr_card_id, int target_card_id) const {
    using Data::Definition::CardDataManager;
    const CardDataManager* cards = Data::DefinitionData<CardDataManager>::instance();
    if (cards == nullptr) return false;
    const auto* curr = cards->GetCardDataByCardID(curr_card_id);
    const auto* target = cards->GetCardDataByCardID(target_card_id);
    if (curr == nullptr || target == nullptr) return false;
    return curr->cardType() == target->cardType() &&
           ExtendMethod::IsNextNumber(curr->cardNumberType(), target->cardNumberType());
}

}  // namespace Client::Rule
