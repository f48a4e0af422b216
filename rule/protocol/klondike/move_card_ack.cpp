/*
 * Copies a Klondike move answer into its record, handing moved cards, turned cards and the clear
 * flag to their own loaders. Fields are not reset first, so loading into a used record keeps old
 * values wherever a key is missing.
 */
#include "rule/protocol/klondike/move_card_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::Klondike {

void MoveCardAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Command", commnad);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadInt(jdata, "VegasScore", vegasScore);
    AckReader::ReadInt(jdata, "ScoreGain", scoreGain);
    AckReader::ReadInt(jdata, "VegasScoreGain", vegasScoreGain);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "UndoCount", undoCount);
    AckReader::ReadList(jdata, "MoveCard", moveCardList);
    AckReader::ReadList(jdata, "OpenCard", openCardList);
    // A present object replaces the old clear data whole, even when it lacks "Success".
    AckReader::ReadObject(jdata, "GameClear", gameClearData);
}

}  // namespace Client::Rule::Protocol::Klondike
