/*
 * Reads one completed run: its cards in array order, the column they left and the foundation pile
 * that took them.
 */
#include "rule/protocol/trash_card_data.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol {

void TrashCardData::LoadFromJsonData(const nlohmann::json* jdata) {
    AckReader::ReadList(jdata, "TrashCard", cardDataList);
    AckReader::ReadInt(jdata, "PlaySlotID", playSlotUID);
    AckReader::ReadInt(jdata, "TrashSlotID", trashSlotUID);
}

}  // namespace Client::Rule::Protocol
