#pragma once

#include "logic/slot_deck.h"

namespace PJ::Logic {

// Free cells or waste; Spider has none.
class SlotFree : public SlotList {
public:
    SlotFree() : SlotList(SLOT_KIND::FREE, "SlotFree") {}

    int LastDeckOrder(std::vector<Card>& list) { return TakeLastPile(*this, list); }
};

}  // namespace PJ::Logic
