#pragma once

#include "rule/protocol/ack.h"

namespace Client::Rule::Protocol::Klondike {

// The Klondike undo answer.
class UndoAck final : public Ack {
public:
    void LoadFromJsonData(const Json* jdata) override;

    int result = -1;  // a missing "ret" reads as refused
    int command = 0;
    int score = 0;
    int moveCount = 0;
    int scoreGain = 0;
    int vegasScore = 0;
    int vegasScoreGain = 0;
    int undoCount = 0;
};

}  // namespace Client::Rule::Protocol::Klondike
