/*
 * Copies a FreeCell layout answer into its record: the return code and counters first, then three
 * pile lists, each pile filled by its own loader. No stock list is read here. Null changes
 * nothing, and a missing key leaves its field alone.
 */
#include "rule/protocol/free_cell/init_slot_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::FreeCell {

void InitSlotAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Seed", seed);
    AckReader::ReadInt(jdata, "Command", command);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadText(jdata, "PlayKey", playKey);
    AckReader::ReadList(jdata, "SlotPlay", playDataList);
    AckReader::ReadList(jdata, "SlotTrash", trashDataList);
    AckReader::ReadList(jdata, "SlotFree", freeDataList);
}

}  // namespace Client::Rule::Protocol::FreeCell
