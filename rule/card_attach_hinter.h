#pragma once

#include <vector>

#include "rule/hint_result.h"

namespace Client::Rule {

enum class CardAttachHintType { Klondike = 0, Spider = 1, FreeCell = 2 };

// Which moves would help the player.
class CardAttachHinter {
public:
    virtual ~CardAttachHinter() = default;
    virtual CardAttachHintType cardAttachHinterType() const = 0;
    virtual std::vector<HintResult> FindHintList() = 0;
};

// Base of the hinter of one game type.
class CardAttachHinterImpl : public CardAttachHinter {
public:
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    // The head of the top run of every pile that can move, in pile order.
    virtual std::vector<Object::Card*> FindMovableCardList() const = 0;
};

}  // namespace Client::Rule
