#pragma once

#include "rule/card_link_checker.h"

namespace Client::Rule {

// Spider runs: a card links onto the face-up card beneath it when that card has the same suit and is
// one rank higher.
class CardLinkChecker_SpiderImpl final : public CardLinkCheckerImpl {
public:
    CardLinkCheckerType cardMoveCheckerType() const override { return CardLinkCheckerType::Spider; }
    int GetReverseIndexOfLinkedCard(int slot_uid) const override;
    // Definition ids; false when either has no row.
    bool IsLinkableCard(int curr_card_id, int target_card_id) const override;
};

}  // namespace Client::Rule
