/*
 * Builds, searches and reorders the cards of one list, whose top is the end of m_data. The deck
 * builders draw ids from the counter passed in, so the order in which they append cards decides
 * which card gets which id. Removal by card goes through IndexOf and so depends on the id, not on
 * suit and rank. The run queries walk from the top down and leave it to LogicManager whether two
 * neighbours belong together. Find results point into m_data, so adding or removing cards can
 * leave them dangling.
 */
#include "logic/card_list.h"

#include <algorithm>
#include <utility>

#include "logic/logic_manager.h"
#include "logic/random_seed.h"
#include "logic/sequence_id.h"

namespace PJ::Logic {

void CardList::Create(CARD_KIND card_kind, std::vector<Card>& list_cards, SequenceID& ids) {
    // The sequence argument 0 makes Card::Create draw a fresh id for each card.
    for (int no = 1; no <= 13; ++no) list_cards.push_back(Card::Create(card_kind, no, 0, ids));
}

void CardList::Create(const std::vector<CARD_KIND>& kinds, std::vector<Card>& list_cards, SequenceID& ids) {
    for (size_t i = 0; i < kinds.size() && i < 4; ++i) Create(kinds[i], list_cards, ids);
}

void CardList::Create(int cnt, SequenceID& ids) {
    for (int i = 0; i < cnt; ++i) {
        Create({CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER}, m_data, ids);
    }
}

void CardList::CreateFreecell(SequenceID& ids) {
    for (int no = 13; no >= 1; --no) {
        for (CARD_KIND kind : {CARD_KIND::SPADE, CARD_KIND::HEART, CARD_KIND::DIAMOND, CARD_KIND::CLOVER}) {
            m_data.push_back(Card::Create(kind, no, 0, ids));
        }
    }
}

void CardList::CreateDeckOne(SequenceID& ids) {
    // Repeating one suit still gives 52 cards, four of each rank, so suit and rank no longer
    // identify a card and the id has to.
    Create({CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE, CARD_KIND::SPADE}, m_data, ids);
}

void CardList::CreateDeckTwo(SequenceID& ids) {
    Create({CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::SPADE, CARD_KIND::DIAMOND}, m_data, ids);
}

void CardList::CreateDeckFour(SequenceID& ids) {
    Create({CARD_KIND::SPADE, CARD_KIND::DIAMOND, CARD_KIND::HEART, CARD_KIND::CLOVER}, m_data, ids);
}

void CardList::Insert(int index, const Card& card) {
    // Out-of-range positions are pulled in rather than refused: with 5 cards, -3 inserts at the
    // bottom and 99 becomes 5, which appends on top.
    index = std::clamp(index, 0, Count());
    m_data.insert(m_data.begin() + index, card);
}

bool CardList::Remove(int card_id) {
    const int i = IndexOf(card_id);
    if (i < 0) return false;
    m_data.erase(m_data.begin() + i);
    return true;
}

void CardList::Remove(const std::vector<Card>& cards) {
    for (const Card& c : cards) Remove(c.m_id);
}

std::optional<CardList::Card> CardList::RemoveFirst() {
    if (m_data.empty()) return std::nullopt;
    // The card is copied out before the erase, which shifts the remaining cards down by one index.
    Card first = m_data.front();
    m_data.erase(m_data.begin());
    return first;
}

int CardList::RandomPos(Base::RandomSeed& random) const { return m_data.empty() ? 0 : random.Range(0, Count()); }

CardList::Card* CardList::Find(int seq_id) {
    const int i = IndexOf(seq_id);
    return i < 0 ? nullptr : &m_data[static_cast<size_t>(i)];
}

const CardList::Card* CardList::Find(int seq_id) const {
    const int i = IndexOf(seq_id);
    return i < 0 ? nullptr : &m_data[static_cast<size_t>(i)];
}

int CardList::IndexOf(int seq_id) const {
    for (size_t i = 0; i < m_data.size(); ++i) {
        if (m_data[i].m_id == seq_id) return static_cast<int>(i);
    }
    return -1;
}

const CardList::Card* CardList::Find(CARD_KIND kind, int no) const {
    for (const Card& c : m_data) {
        if (c.m_card_kind == kind && c.m_card_no == no) return &c;
    }
    return nullptr;
}

const CardList::Card* CardList::FindKind(int kind_mask) const {
    for (const Card& c : m_data) {
        // The suit's enum value is tested as bits, so one mask can accept several suits, and a
        // mask of 0 matches none.
        if ((static_cast<int>(c.m_card_kind) & kind_mask) != 0) return &c;
    }
    return nullptr;
}

const CardList::Card* CardList::FindNo(int no) const {
    for (const Card& c : m_data) {
        if (c.m_card_no == no) return &c;
    }
    return nullptr;
}

const CardList::Card* CardList::FindNoRandomRange(int kind_mask, int no_min, int no_max) const {
    // A maximum of 0 means no upper limit, as 14 lies above the highest rank. This must precede
    // the swap: 5 and 0 become 5..14, where swapping first would give 0..5.
    if (no_max == 0) no_max = 14;
    if (no_min > no_max) std::swap(no_min, no_max);
    for (const Card& c : m_data) {
        if (c.m_card_no < no_min || c.m_card_no > no_max) continue;
        // Unlike in FindKind, a mask below 1 accepts every suit. The match nearest the bottom
        // wins; nothing is drawn at random.
        if (kind_mask < 1 || (static_cast<int>(c.m_card_kind) & kind_mask) != 0) return &c;
    }
    return nullptr;
}

template <typename Rule>
int CardList::CountPairs(Rule rule) const {
    int count = 0;
    // Stopping at 2 keeps i - 2 from wrapping below zero, so lists of no or one card count 0. The
    // result is pairs, not cards: three linked cards give 2, while RunLength gives 3 if the lower
    // two are face up.
    for (size_t i = m_data.size(); i >= 2; --i) {
        if (!rule(m_data[i - 2], m_data[i - 1])) break;
        ++count;
    }
    return count;
}

int CardList::LinkCount(const LogicManager& rules) const {
    return CountPairs([&](const Card& a, const Card& b) { return rules.CheckLinkCard(&a, &b); });
}

int CardList::AttachCount(const LogicManager& rules) const {
    return CountPairs([&](const Card& a, const Card& b) { return rules.CheckAttachCard(&a, &b); });
}

int CardList::OpenCount() const {
    int count = 0;
    for (auto it = m_data.rbegin(); it != m_data.rend() && it->m_isCardFront; ++it) ++count;
    return count;
}

int CardList::LinkRunLength(const LogicManager& rules) const {
    return RunLength([&](const Card& a, const Card& b) { return rules.CheckLinkCard(&a, &b); });
}

std::vector<CardList::Card> CardList::LinkCardData(const LogicManager& rules) const {
    const int len = LinkRunLength(rules);
    // The run is copied and stays in this list. An empty list has length 0, which makes both
    // iterators equal and the result empty.
    return std::vector<Card>(m_data.end() - len, m_data.end());
}

std::vector<CardList::Card> CardList::AttachCardData(const LogicManager& rules) const {
    const int len = RunLength([&](const Card& a, const Card& b) { return rules.CheckAttachCard(&a, &b); });
    return std::vector<Card>(m_data.end() - len, m_data.end());
}

void CardList::Shuffle(Base::RandomSeed& random) {
    const int n = Count();
    // Each position swaps with itself or a later one, so cards already placed are not moved again.
    // Indexing relies on Range returning a value below n.
    for (int i = 0; i < n; ++i) std::swap(m_data[static_cast<size_t>(i)], m_data[static_cast<size_t>(random.Range(i, n))]);
}

}  // namespace PJ::Logic
