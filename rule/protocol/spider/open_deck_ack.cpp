/*
 * Copies a Spider deal answer into its record, with separate lists for dealt cards, turned cards
 * and completed runs.
 */
#include "rule/protocol/spider/open_deck_ack.h"

#include "rule/protocol/ack_reader.h"

namespace Client::Rule::Protocol::Spider {

void OpenDeckAck::LoadFromJsonData(const Json* jdata) {
    if (jdata == nullptr) return;
    AckReader::ReadInt(jdata, "ret", result);
    AckReader::ReadInt(jdata, "Command", command);
    AckReader::ReadInt(jdata, "Score", score);
    AckReader::ReadInt(jdata, "ScoreGain", gainScore);
    AckReader::ReadInt(jdata, "MoveCount", moveCount);
    AckReader::ReadInt(jdata, "UndoCount", undoCount);
    AckReader::ReadInt(jdata, "DeckSlotID", deckSlotUID);
    AckReader::ReadList(jdata, "DeckCard", deckCardList);
    AckReader::ReadList(jdata, "OpenCard", openCardList);
    AckReader::ReadList(jdata, "MadeCard", trashCardList);
    // Goes to the optional overload: the clear data comes into being only when "GameClear" is an
    // object, so otherwise a fresh record has none and reads as not cleared.
    AckReader::ReadObject(jdata, "GameClear", gameClearData);
}

}  // namespace Client::Rule::Protocol::Spider
