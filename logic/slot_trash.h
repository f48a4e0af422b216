#pragma once

#include "logic/slot_list.h"

namespace PJ::Logic {

// Foundations.
class SlotTrash : public SlotList {
public:
    SlotTrash() : SlotList(SLOT_KIND::TRASH, "SlotTrash") {}

    // Puts the cards on the first empty foundation and returns its id; -1 (nothing placed) when none.
    int AddCard(const std::vector<Card>& cards);
    void CreateDeckOne(SequenceID& ids);
    void CreateDeckTwo(SequenceID& ids);
    void CreateDeckFour(SequenceID& ids);
    // Empties a random non-empty foundation and returns its cards top first.
    std::vector<Card> RandomRemoveCard(Base::RandomSeed& random);
};

}  // namespace PJ::Logic
