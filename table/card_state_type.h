#pragma once

namespace Client::Object {

// The card's animation states; Idle is the state at rest.
enum class CardStateType {
    Idle = 0,
    Restore = 1,
    Deploy = 2,
    Undeploy = 3,
    Open = 4,
    Close = 5,
    MoveToSlot = 6,
    MoveToPosition = 7,
    OpenMoveToSlot = 8,
    CloseMoveToSlot = 9,
    MovePath = 10,
    Notify = 11,
    Reposition = 12,
};

}  // namespace Client::Object
