#pragma once

#include <vector>

#include "core/data/definition_enums.h"
#include "rule/card_attach_checker.h"

namespace Client::Rule {

// Spider attaching: any card goes onto an empty column, otherwise onto a face-up card one rank
// higher of any suit; the stock and the foundations take none. A tapped card goes to the nearest
// of the best columns: same suit on top first, then the longest run on top.
class CardAttachChecker_SpiderImpl final : public CardAttachCheckerImpl {
public:
    CardAttachCheckerType cardAttachCheckerType() const override { return CardAttachCheckerType::Spider; }
    Object::Slot* FindAttachableSlot(const Object::Card& card) const override;
    std::vector<Object::Slot*> FindAttachableSlotList(const Object::Card& card) const override;
    std::vector<Object::Slot*> FindAttachableSlotListBySlotType(const Object::Card& card,
                                                                Object::SlotGroupType slot_group_type) const override;
    bool IsAttachable(int curr_card_uid, int target_slot_uid) const override;

    // The piles whose top card has that suit, in the given order.
    static std::vector<Object::Slot*> FindEqualTypeSlotListOfLastCard(Data::Definition::CardType card_type,
                                                                      const std::vector<Object::Slot*>& slots);
    // The piles with the longest run on top (through the link registry), in the given order.
    static std::vector<Object::Slot*> FindHighLinkedCardList(const std::vector<Object::Slot*>& slots);
    // The pile nearest to play-pile index `own_index`; at equal distance the one to the right.
    static Object::Slot* FindNearPlaySlot(int own_index, const std::vector<Object::Slot*>& slots);
};

}  // namespace Client::Rule
