#pragma once

#include <utility>

namespace Client::Object {
class Card;
}

namespace Client::Rule {

enum class CardAutoMoveCheckerType { Klondike = 0, Spider = 1, FreeCell = 2 };

// Which card could move to a foundation by itself.
class CardAutoMoveChecker {
public:
    virtual ~CardAutoMoveChecker() = default;
    virtual CardAutoMoveCheckerType cardAutoMoveCheckerType() const = 0;
};

// Base of the auto-move checker of one game type. No game type has one yet.
class CardAutoMoveCheckerImpl : public CardAutoMoveChecker {
public:
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    virtual std::pair<int, Object::Card*> FindCardOfMovableToTrash() const = 0;
    virtual int FindTrashSlotUIDOfMovableCard(int card_uid) const = 0;
    virtual bool IsAttachableTrash(int card_uid, int trash_slot_uid) const = 0;
    virtual bool CheckAllMoveCard() const = 0;
};

}  // namespace Client::Rule
