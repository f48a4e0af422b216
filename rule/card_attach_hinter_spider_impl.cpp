/*
 * Builds the hint list by pairing the head of each column's top run with the piles that the active
 * attach checker accepts for it. FindMovableCardList supplies the heads, and SortHighPrioritySlot
 * ranks the targets of one head at a time. The suit being ranked is kept in a member that
 * FindHintList sets for each head, so the ranking is only meaningful for the head set last.
 */
#include "rule/card_attach_hinter_spider_impl.h"

#include <algorithm>

#include "rule/card_attach_checker_manager.h"
#include "rule/card_link_checker_manager.h"
#include "table/card.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"

namespace Client::Rule {
namespace {

int RunLength(const Object::Slot& slot) {
    const CardLinkCheckerManager* links = CardLinkCheckerManager::instance();
    return links == nullptr ? -1 : links->GetReverseIndexOfLinkedCard(slot.uniqueID());
}

}  // namespace

bool CardAttachHinter_SpiderImpl::IsEqualTypeSlotOfLastCard(Data::Definition::CardType card_type,
                                                           const Object::Slot& slot) {
    const Object::Card* last = slot.GetCardAtLast();
    return last != nullptr && last->cardType() == card_type;
}

// Suit outranks length: a pile of the wanted suit with a run of 1 comes before another suit's run
// of 4. With suit equal on both sides, runs of 1 on the left and 4 on the right give 1, so the
// right pile goes first.
int CardAttachHinter_SpiderImpl::SortHighPrioritySlot(const Object::Slot& left_slot,
                                                      const Object::Slot& right_slot) const {
    const bool left = IsEqualTypeSlotOfLastCard(curr_card_type_, left_slot);
    const bool right = IsEqualTypeSlotOfLastCard(curr_card_type_, right_slot);
    if (left != right) return left ? -1 : 1;
    const int left_run = RunLength(left_slot);
    const int right_run = RunLength(right_slot);
    return right_run == left_run ? 0 : (right_run > left_run ? 1 : -1);
}

std::vector<Object::Card*> CardAttachHinter_SpiderImpl::FindMovableCardList() const {
    std::vector<Object::Card*> out;
    const Object::SlotGroupManager* groups = Object::SlotGroupManager::instance();
    const Object::SlotGroup* play =
        groups == nullptr ? nullptr : groups->GetSlotGroupBySlotGroupType(Object::SlotGroupType::Play);
    if (play == nullptr) return out;
    for (int i = 0; i < play->GetCountOfSlot(); ++i) {
        const Object::Slot* slot = play->GetSlotByIndex(i);
        if (slot == nullptr) continue;
        // The run length serves as an index counted from the top of the pile, which lands on the
        // run's head; a pile that yields no card there is skipped.
        if (Object::Card* head = slot->GetCardByReverseIndex(RunLength(*slot))) out.push_back(head);
    }
    return out;
}

std::vector<HintResult> CardAttachHinter_SpiderImpl::FindHintList() {
    std::vector<HintResult> hints;
    const CardAttachCheckerManager* attach = CardAttachCheckerManager::instance();
    // The rules come from whichever checker is active, so the checker for the same game type has
    // to be activated along with this hinter.
    const CardAttachCheckerImpl* checker = attach == nullptr ? nullptr : attach->activedCardAttachChecker();
    if (checker == nullptr) return hints;
    for (Object::Card* head : FindMovableCardList()) {
        // Set before the sort, since the comparison reads the suit from this member.
        curr_card_type_ = head->cardType();
        std::vector<Object::Slot*> targets = checker->FindAttachableSlotList(*head);
        // Same suit as the head first, then the longer run first; ties keep column order.
        std::stable_sort(targets.begin(), targets.end(), [this](const Object::Slot* a, const Object::Slot* b) {
            // Testing for below 0 makes equal piles compare as false both ways, which
            // std::stable_sort requires.
            return SortHighPrioritySlot(*a, *b) < 0;
        });
        const Object::Slot* own = head->slot();
        // A head that lies in no pile moves alone.
        const std::vector<Object::Card*> run = own == nullptr ? std::vector<Object::Card*>{head}
                                                              : own->GetCardListOfChildCard(*head);
        // One hint per target, each with the same run: a head with three targets adds three hints,
        // and one without targets adds none.
        for (Object::Slot* target : targets) hints.push_back({run, target});
    }
    return hints;
}

}  // namespace Client::Rule
