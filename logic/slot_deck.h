#pragma once

#include "logic/slot_list.h"

namespace PJ::Logic {

// Stock piles.
class SlotDeck : public SlotList {
public:
    SlotDeck() : SlotList(SLOT_KIND::DECK, "SlotDeck") {}

    // Empties the highest non-empty pile into `list`, top card first; its index, or -1.
    int LastDeckOrder(std::vector<Card>& list);
};

// Takes every card of the highest non-empty pile of `group`, top first.
int TakeLastPile(SlotList& group, std::vector<Data::DataCard>& list);

}  // namespace PJ::Logic
