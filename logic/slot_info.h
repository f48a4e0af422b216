/*
 * Holds one pile and passes the work on its cards to the CardList inside it. The back of m_data is
 * the top card, and code that moves cards relies on that order. SlotList owns the piles and
 * rewrites their ids and kinds when it reuses them.
 */
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "logic/card_list.h"
#include "logic/sequence_id.h"

namespace PJ::Logic {

// One pile: its cards (bottom first), id and kind.
class SlotInfo {
public:
    using Card = Data::DataCard;

    // Draws from the shared counter, so creating a pile also shifts the ids given out after it.
    SlotInfo(SLOT_KIND kind, SequenceID& ids) : m_id(ids.ID()), m_kind(kind) {}
    // Cards made from each element's "Card"; stored ids and faces are kept.
    SlotInfo(int id, SLOT_KIND kind, const nlohmann::json& cards, SequenceID& ids);

    int ID() const { return m_id; }
    SLOT_KIND Kind() const { return m_kind; }
    void SetKind(SLOT_KIND kind) { m_kind = kind; }
    CardList& Cards() { return m_Cards; }
    const CardList& Cards() const { return m_Cards; }
    int Count() const { return m_Cards.Count(); }
    bool Empty() const { return m_Cards.m_data.empty(); }
    const Card* First() const { return m_Cards.First(); }
    const Card* Last() const { return m_Cards.Last(); }
    // Lets a caller change the top card in place, as SlotPlay::OpenCard does when it turns one;
    // callers test for null to detect an empty pile.
    Card* Last() { return m_Cards.Last(); }
    // SlotPlay::MoveRun uses this as the number of cards that may leave the top together.
    int LinkCount(const LogicManager& rules) const { return m_Cards.LinkCount(rules); }
    int AttachCount(const LogicManager& rules) const { return m_Cards.AttachCount(rules); }
    int OpenCount() const { return m_Cards.OpenCount(); }
    std::vector<Card> LinkCardData(const LogicManager& rules) const { return m_Cards.LinkCardData(rules); }
    std::vector<Card> AttachCardData(const LogicManager& rules) const { return m_Cards.AttachCardData(rules); }
    void CardShuffle(Base::RandomSeed& random) { m_Cards.Shuffle(random); }

    void AddCard(const Card& card) { m_Cards.Add(card); }
    // Position 0 is the bottom, so the card goes beneath all the others.
    void AddFrontCard(const Card& card) { m_Cards.Insert(0, card); }
    void AddCards(const std::vector<Card>& cards) { m_Cards.Add(cards); }
    bool RemoveCard(int card_id) { return m_Cards.Remove(card_id); }
    void RemoveCards(const std::vector<Card>& cards) { m_Cards.Remove(cards); }
    Card* Find(int id) { return m_Cards.Find(id); }
    const Card* Find(int id) const { return m_Cards.Find(id); }
    void Create(CARD_KIND card_kind, SequenceID& ids) { CardList::Create(card_kind, m_Cards.m_data, ids); }

    // {"SlotID","Order","Cards":[{"Order","Card"}]}, bottom first.
    nlohmann::json DataHash(int order) const;

    // Public because the pile groups edit the card vector directly, for example in TakeLastPile
    // and SlotPlay::RemoveCard.
    CardList m_Cards;
    int m_id;
    SLOT_KIND m_kind;
};

}  // namespace PJ::Logic
