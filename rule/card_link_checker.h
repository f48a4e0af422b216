#pragma once

namespace Client::Rule {

enum class CardLinkCheckerType { Klondike = 0, Spider = 1, FreeCell = 2 };

// Do two cards link into a run, and how long is the run at the open end of a pile.
class CardLinkChecker {
public:
    virtual ~CardLinkChecker() = default;
    virtual CardLinkCheckerType cardMoveCheckerType() const = 0;
};

// Base of the link checker of one game type.
class CardLinkCheckerImpl : public CardLinkChecker {
public:
    virtual void Init() {}
    virtual void UnInit() {}
    virtual void Active() {}
    virtual void Deactive() {}
    virtual void MoveFrame() {}
    // Links in the run at the top of the pile: -1 for no pile or an empty one, 0 when the top card
    // links to nothing beneath it.
    virtual int GetReverseIndexOfLinkedCard(int slot_uid) const = 0;
    // Both are card definition ids.
    virtual bool IsLinkableCard(int curr_card_id, int target_card_id) const = 0;
};

}  // namespace Client::Rule
