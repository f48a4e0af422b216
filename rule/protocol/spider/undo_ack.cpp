/*
 * Copies the return code and counters of a Spider undo answer into its record. No cards are read,
 * so the record does not say which ones went back.
 */
#include "rule/protocol/spider/undo_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::Spider {

void UndoAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Command", command);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "ScoreGain", scoreGain);
    AckReader::ReadInt(jdata, "UndoCount", undoCount);
}

}  // namespace Client::Rule::Protocol::Spider
