/*
 * Forwards every auto-move question to whichever checker the registry has active and holds no
 * answer of its own. The active checker is looked up afresh on each call, so a switch of type
 * counts from the next question on.
 */
#include "rule/card_auto_move_checker_manager.h"

namespace Client::Rule {

std::pair<int, Object::Card*> CardAutoMoveCheckerManager::FindCardOfMovableToTrash() const {
    const CardAutoMoveCheckerImpl* active = registry_.active();
    return active == nullptr ? std::pair<int, Object::Card*>{0, nullptr} : active->FindCardOfMovableToTrash();
}

int CardAutoMoveCheckerManager::FindTrashSlotUIDOfMovableCard(int card_uid) const {
    const CardAutoMoveCheckerImpl* active = registry_.active();
    return active == nullptr ? 0 : active->FindTrashSlotUIDOfMovableCard(card_uid);
}

bool CardAutoMoveCheckerManager::IsAttachableTrash(int card_uid, int trash_slot_uid) const {
    const CardAutoMoveCheckerImpl* active = registry_.active();
    // The null test stands first, so the short circuit keeps the call from going through a null
    // pointer.
    return active != nullptr && active->IsAttachableTrash(card_uid, trash_slot_uid);
}

bool CardAutoMoveCheckerManager::CheckAllMoveCard() const {
    const CardAutoMoveCheckerImpl* active = registry_.active();
    return active != nullptr && active->CheckAllMoveCard();
}

}  // namespace Client::Rule
