/*
 * Reads one dealt card and its receiving pile, whose id may come under either of two keys.
 */
#include "rule/protocol/deck_card_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void DeckCardData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadObject(jdata, "Card", cardData);
    AckReader::ReadInt(jdata, "PlaySlotID", slotUID);
    // Shares slotUID with the line above, so it must stay second: ids 3 and 12 give 12, and
    // without this key 3 stays.
    AckReader::ReadInt(jdata, "FreeSlotID", slotUID);
}

}  // namespace Client::Rule::Protocol
