#pragma once

#include <optional>
#include <vector>

#include "logic/data_card.h"

namespace PJ {
class SequenceID;
namespace Base {
class RandomSeed;
}
namespace Logic {
class LogicManager;
}
}  // namespace PJ

namespace PJ::Logic {

// Ordered cards of one pile or of a deal's scratch list; index 0 is the bottom. Cards are values:
// moving a card removes it from one list and adds it to another.
class CardList {
public:
    using Card = Data::DataCard;

    int Count() const { return static_cast<int>(m_data.size()); }
    std::vector<Card>& Cards() { return m_data; }
    const std::vector<Card>& Cards() const { return m_data; }
    const Card* First() const { return m_data.empty() ? nullptr : &m_data.front(); }
    const Card* Last() const { return m_data.empty() ? nullptr : &m_data.back(); }
    Card* Last() { return m_data.empty() ? nullptr : &m_data.back(); }

    void Init() { m_data.clear(); }
    // 13 new face-down cards of the suit, A..K, appended to `list_cards`.
    static void Create(CARD_KIND card_kind, std::vector<Card>& list_cards, SequenceID& ids);
    // The first four suits of `kinds`, in order.
    static void Create(const std::vector<CARD_KIND>& kinds, std::vector<Card>& list_cards, SequenceID& ids);
    // `cnt` decks of SPADE, DIAMOND, HEART, CLOVER, each A..K.
    void Create(int cnt, SequenceID& ids);
    // One deck, rank 13 down to 1, per rank SPADE, HEART, DIAMOND, CLOVER.
    void CreateFreecell(SequenceID& ids);
    void CreateDeckOne(SequenceID& ids);
    void CreateDeckTwo(SequenceID& ids);
    void CreateDeckFour(SequenceID& ids);

    void Add(const Card& card) { m_data.push_back(card); }
    void Add(const std::vector<Card>& cards) { m_data.insert(m_data.end(), cards.begin(), cards.end()); }
    void Insert(int index, const Card& card);
    // Removes the card with that id; false when it is not here.
    bool Remove(int card_id);
    void Remove(const std::vector<Card>& cards);
    std::optional<Card> RemoveFirst();
    int RandomPos(Base::RandomSeed& random) const;

    Card* Find(int seq_id);
    const Card* Find(int seq_id) const;
    int IndexOf(int seq_id) const;  // -1 when absent
    const Card* Find(CARD_KIND kind, int no) const;
    const Card* FindKind(int kind_mask) const;
    const Card* FindNo(int no) const;
    const Card* FindNoRandomRange(int kind_mask, int no_min, int no_max) const;

    // Linked pairs counted from the top down, faces ignored.
    int LinkCount(const LogicManager& rules) const;
    int AttachCount(const LogicManager& rules) const;
    // Face-up cards from the top down to the first face-down one.
    int OpenCount() const;
    // The movable run at the top, bottom card first; the top card whatever its face.
    std::vector<Card> LinkCardData(const LogicManager& rules) const;
    std::vector<Card> AttachCardData(const LogicManager& rules) const;
    // Length of LinkCardData without building it.
    int LinkRunLength(const LogicManager& rules) const;
    // Cards at the top that `rule(below, above)` links pairwise, the lower card of each pair face up;
    // the top card counts whatever its face. 0 for an empty list.
    template <typename Rule>
    int RunLength(Rule rule) const {
        if (m_data.empty()) return 0;
        int len = 1;
        for (size_t i = m_data.size() - 1; i >= 1; --i) {
            const Card& below = m_data[i - 1];
            if (!below.m_isCardFront || !rule(below, m_data[i])) break;
            ++len;
        }
        return len;
    }

    void Shuffle(Base::RandomSeed& random);

    std::vector<Card> m_data;

private:
    template <typename Rule>
    int CountPairs(Rule rule) const;
};

}  // namespace PJ::Logic
