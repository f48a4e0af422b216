/*
 * Reads one group of moved cards with its source and target piles; the cards keep the order of the
 * array.
 */
#include "rule/protocol/move_card_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void MoveCardData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadList(jdata, "Cards", cardDataList);
    AckReader::ReadInt(jdata, "TouchSlotID", touchSlotUID);
    AckReader::ReadInt(jdata, "TargetSlotID", targetSlotUID);
}

}  // namespace Client::Rule::Protocol
