/*
 * Copies a Klondike stock answer into its record, using the same key reads for a draw and for a
 * turn-over of the waste. The caller tells the two apart by the reload flag.
 */
#include "rule/protocol/klondike/open_deck_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::Klondike {

void OpenDeckAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Command", command);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadInt(jdata, "ScoreGain", gainScore);
    AckReader::ReadInt(jdata, "VegasScore", vegasScore);
    AckReader::ReadInt(jdata, "VegasScoreGain", vegasScoreGain);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "UndoCount", undoCount);
    // Only a JSON boolean counts; a number 1 is logged and leaves the flag as it was.
    AckReader::ReadBool(jdata, "Reload", reload);
    AckReader::ReadInt(jdata, "DeckSlotID", deckSlotUID);
    AckReader::ReadInt(jdata, "FreeSlotID", freeSlotUID);
    // Stays absent in a fresh record when the answer has no "DeckCard".
    AckReader::ReadList(jdata, "DeckCard", deckCardList);
}

}  // namespace Client::Rule::Protocol::Klondike
