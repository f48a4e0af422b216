#pragma once

#include "logic/slot_list.h"

namespace PJ::Logic {

// Tableau columns.
class SlotPlay : public SlotList {
public:
    SlotPlay() : SlotList(SLOT_KIND::PLAY, "SlotPlay") {}

    const Card* GetLastCard(int order) const { return (*this)[order].Last(); }
    // Turns every face-down column top face up and writes them as "OpenCard"; returns how many.
    int OpenCard(nlohmann::json& table);
    // The top card of every column when none is empty; otherwise nothing changes.
    std::vector<Card> RemoveLastCard();
};

}  // namespace PJ::Logic
