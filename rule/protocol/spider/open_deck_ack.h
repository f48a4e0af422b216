#pragma once

#include <optional>
#include <vector>

#include "rule/protocol/ack.h"
#include "rule/protocol/deck_card_data.h"
#include "rule/protocol/game_clear_data.h"
#include "rule/protocol/open_card_data.h"
#include "rule/protocol/trash_card_data.h"

namespace Client::Rule::Protocol::Spider {

// The deal answer: the emptied stock pile, one dealt card per column, turned cards, completed runs
// and the clear flag. A refused deal carries no clear data.
class OpenDeckAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    // Absent clear data reads as not cleared.
    bool isClearGame() const { return gameClearData && gameClearData->isClearGame(); }

    int result = -1;  // a missing "ret" reads as refused
    int command = 0;
    int score = 0;
    int gainScore = 0;
    int moveCount = 0;
    int undoCount = 0;
    int deckSlotUID = 0;
    std::optional<std::vector<DeckCardData>> deckCardList;
    std::optional<std::vector<OpenCardData>> openCardList;
    std::optional<std::vector<TrashCardData>> trashCardList;
    std::optional<GameClearData> gameClearData;
};

}  // namespace Client::Rule::Protocol::Spider
