#pragma once

#include <vector>

#include "table/slot_group_type.h"

namespace Client::Object {
class Card;
class Slot;
}  // namespace Client::Object

namespace Client::Rule {

enum class CardAttachCheckerType { Klondike = 0, Spider = 1, FreeCell = 2 };

// May a card go onto a pile, and where does a tapped card go.
class CardAttachChecker {
public:
    virtual ~CardAttachChecker() = default;
    virtual CardAttachCheckerType cardAttachCheckerType() const = 0;
};

// Base of the attach checker of one game type.
class CardAttachCheckerImpl : public CardAttachChecker {
public:
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    // The pile a tapped card goes to; null for none.
    virtual Object::Slot* FindAttachableSlot(const Object::Card& card) const = 0;
    virtual std::vector<Object::Slot*> FindAttachableSlotList(const Object::Card& card) const = 0;
    // The piles of that group, other than the card's own, that take the card, in group order.
    virtual std::vector<Object::Slot*> FindAttachableSlotListBySlotType(const Object::Card& card,
                                                                        Object::SlotGroupType slot_group_type) const = 0;
    virtual bool IsAttachable(int curr_card_uid, int target_slot_uid) const = 0;
};

}  // namespace Client::Rule
