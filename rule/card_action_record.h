#pragma once

#include "table/records/card_action_info.h"
#include "table/records/card_action_info_manager.h"

namespace Client::Rule::Protocol {
class Ack;
}

namespace Client::Rule {

// Makes the move-history record of an accepted answer. The answer's kind decides the record, tested in
// this order: Spider move, Spider deal, FreeCell move, Klondike move, Klondike deal. Lists keep the
// answer's order; a list the answer leaves out is empty, and absent clear data means not cleared.
class CardActionRecord {
public:
    // Pushed onto the history as performed (the undone records are dropped); none for another kind of
    // answer or when the history's game type has no such record.
    static Info::Game::CardActionInfo* Create(Info::Game::CardActionInfoManager& history, const Protocol::Ack& ack);
};

}  // namespace Client::Rule
