#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/singleton.h"

namespace Client::Object {
class Card;
}

namespace Client::Rule {

// The run being moved: the key card and the cards above it in its pile, key card first, drawn
// above every card at rest and following the finger. Cards are held by unique id and looked up in
// the card registry, so a card destroyed meanwhile simply drops out.
class CardDragController : public engine::Singleton<CardDragController> {
public:
    static constexpr const char* kTypeName = "Client::Rule::CardDragController";
    // Above every card at rest: the highest foundation draws at 1600 plus its cards.
    static constexpr int kDragSortingOffset = 2000;

    void Init();
    void UnInit();
    void ReInit();
    void MoveFrame() {}

    bool isInited() const { return inited_; }
    bool isKeyCard() const { return keyCard() != nullptr; }
    Object::Card* keyCard() const;
    int GetCountOfCard() const { return static_cast<int>(card_list_.size()); }
    // 0 is the key card; null out of range.
    Object::Card* GetCardByIndex(int index) const;
    // Raises the card with that id and the cards above it. A run still held is sent back first,
    // except its cards that the new run takes over. An unknown id holds nothing.
    void SetKeyCard(int card_unique_id);
    // Moves the run by the pointer's world movement since the last step.
    void DragCard();
    // Drops the key card and sends the run back to its places in its piles.
    void RestoreDragCard();
    // Key card first.
    std::vector<int> GetIDListOfCard() const { return card_list_; }
    // Forgets the run and leaves the cards as they are.
    void Clear();

private:
    bool inited_ = false;
    int key_card_uid_ = 0;
    std::vector<int> card_list_;
    engine::Vector3 offset_{};
};

}  // namespace Client::Rule
