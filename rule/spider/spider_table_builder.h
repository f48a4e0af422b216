#pragma once

#include <vector>

#include "rule/protocol/slot_data.h"
#include "rule/protocol/spider/init_slot_ack.h"
#include "table/slot_group_type.h"

namespace Client::Data::Definition {
class GameData;
}

namespace Client::Object {
class Card;
}

namespace Client::Rule::Spider {

// The cards built face up, per group, in building order.
struct OpenCardLists {
    std::vector<Object::Card*> deck;
    std::vector<Object::Card*> play;
    std::vector<Object::Card*> trash;

    void Clear() {
        deck.clear();
        play.clear();
        trash.clear();
    }
};

// Lays a Spider table out from a layout answer: the stock, column and foundation groups with their
// piles and cards, carrying the engine's ids. Stock and column cards are built hidden, for the
// deal animation to show them.
class SpiderTableBuilder {
public:
    // Builds the three groups in the order stock, columns, foundations.
    static OpenCardLists Build(const Protocol::Spider::InitSlotAck& ack, const Data::Definition::GameData& game_data);

private:
    static void BuildGroup(Object::SlotGroupType type, int group_id, int slot_id,
                           const std::vector<Protocol::SlotData>& piles, std::vector<Object::Card*>& open_list);
};

}  // namespace Client::Rule::Spider
