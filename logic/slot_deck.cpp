/*
 * Searches a group from its last pile down and appends the first non-empty one to the caller's
 * list, keeping what the list already holds.
 */
#include "logic/slot_deck.h"

namespace PJ::Logic {

int TakeLastPile(SlotList& group, std::vector<Data::DataCard>& list) {
    for (int i = group.Count() - 1; i >= 0; --i) {
        auto& cards = group[i].m_Cards.m_data;
        if (cards.empty()) continue;
        list.insert(list.end(), cards.rbegin(), cards.rend());
        cards.clear();
        return i;
    }
    return -1;
}

int SlotDeck::LastDeckOrder(std::vector<Card>& list) { return TakeLastPile(*this, list); }

}  // namespace PJ::Logic
