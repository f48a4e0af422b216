/*
 * Copies a Spider layout answer into its record: the return code, the deal's numbers and play key,
 * then stock, columns and foundations. Each list element becomes a SlotData that sorts its own
 * cards; the piles themselves stay in array order.
 */
#include "rule/protocol/spider/init_slot_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::Spider {

void InitSlotAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Command", command);
    AckReader::ReadInt(jdata, "Seed", seed);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadText(jdata, "PlayKey", playKey);
    AckReader::ReadList(jdata, "SlotDeck", deckDataList);
    AckReader::ReadList(jdata, "SlotPlay", playDataList);
    AckReader::ReadList(jdata, "SlotTrash", trashDataList);
}

}  // namespace Client::Rule::Protocol::Spider
