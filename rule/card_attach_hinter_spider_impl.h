#pragma once

#include <vector>

#include "core/data/definition_enums.h"
#include "rule/card_attach_hinter.h"

namespace Client::Rule {

// Spider hints: every movable run onto every column that takes it, column by column, each run's
// targets ranked same suit on top first, then longer run on top; ties keep column order.
class CardAttachHinter_SpiderImpl final : public CardAttachHinterImpl {
public:
    CardAttachHintType cardAttachHinterType() const override { return CardAttachHintType::Spider; }
    // Empty without an active attach checker.
    std::vector<HintResult> FindHintList() override;
    std::vector<Object::Card*> FindMovableCardList() const override;

    // Below 0: left first; above 0: right first; 0: equal, for the suit in `currCardType`.
    int SortHighPrioritySlot(const Object::Slot& left_slot, const Object::Slot& right_slot) const;
    // The pile has a top card of that suit.
    static bool IsEqualTypeSlotOfLastCard(Data::Definition::CardType card_type, const Object::Slot& slot);

    Data::Definition::CardType currCardType() const { return curr_card_type_; }

private:
    // The suit of the head whose targets are being ranked.
    Data::Definition::CardType curr_card_type_ = Data::Definition::CardType::Clover;
};

}  // namespace Client::Rule
