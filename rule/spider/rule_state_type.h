#pragma once

namespace Client::Rule::Spider {

// States of the Spider rule. MoveTrash has no state; Retry is registered and never entered.
enum class RuleStateType {
    Ready = 0,
    WaitInput = 1,
    MoveCard = 2,
    OpenDeck = 3,
    MoveTrash = 4,
    Undo = 5,
    Retry = 6,
    Result = 7,
};

}  // namespace Client::Rule::Spider
