/*
 * Fills and empties the foundation piles. Added cards go to the first empty pile, the deck
 * creators give each pile a suit by its index, and a randomly drawn filled pile can be taken back
 * whole.
 */
#include "logic/slot_trash.h"

#include "logic/random_seed.h"

namespace PJ::Logic {

int SlotTrash::AddCard(const std::vector<Card>& cards) {
    const int i = FirstEmpty();
    if (i < 0) return -1;
    return AddCards(i, cards);
}

void SlotTrash::CreateDeckOne(SequenceID& ids) {
    for (SlotInfo& s : m_slots) s.Create(CARD_KIND::SPADE, ids);
}

void SlotTrash::CreateDeckTwo(SequenceID& ids) {
    for (int i = 0; i < Count(); ++i) (*this)[i].Create(i % 2 == 0 ? CARD_KIND::SPADE : CARD_KIND::DIAMOND, ids);
}

void SlotTrash::CreateDeckFour(SequenceID& ids) {
    static constexpr CARD_KIND kinds[] = {CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER};
    for (int i = 0; i < Count(); ++i) (*this)[i].Create(kinds[i % 4], ids);
}

std::vector<SlotTrash::Card> SlotTrash::RandomRemoveCard(Base::RandomSeed& random) {
    const int filled = HasCardSlot();
    if (filled <= 0) return {};
    // n counts the filled piles still to pass: with piles 0, 2 and 5 filled and a draw of 1, pile
    // 0 is skipped and pile 2 is emptied.
    int n = random.Range(0, filled);
    for (SlotInfo& s : m_slots) {
        if (s.Empty()) continue;
        if (n-- > 0) continue;
        std::vector<Card> out(s.m_Cards.m_data.rbegin(), s.m_Cards.m_data.rend());
        s.m_Cards.Init();
        return out;
    }
    return {};
}

}  // namespace PJ::Logic
