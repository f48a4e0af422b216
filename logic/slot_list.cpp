/*
 * Manages a row of piles that can be reached by index or by pile id, the latter through a linear
 * scan. Either Init sets up the piles and m_max_slots, and the other methods work on what it left.
 * Methods that add to an indexed pile return that pile's id, not its index. Indexing is unchecked,
 * so an index has to lie between 0 and Count() - 1.
 */
#include "logic/slot_list.h"

#include <algorithm>

#include "core/util/json_wrapper.h"

namespace PJ::Logic {

// Piles already there are emptied and renumbered in place, so a new deal reuses their storage.
void SlotList::Init(int max_slots, SequenceID& ids) {
    const size_t n = static_cast<size_t>(std::max(0, max_slots));
    // Surplus piles go before the renumbering so they use up no ids. Growing from 2 piles to 3
    // with the counter at 10 gives 11, 12 and 13, as a fresh group would get.
    if (m_slots.size() > n) m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(n), m_slots.end());
    for (SlotInfo& pile : m_slots) {
        pile.m_id = ids.ID();
        pile.m_kind = kind_;
        pile.m_Cards.Init();
    }
    m_slots.reserve(n);
    while (m_slots.size() < n) m_slots.emplace_back(kind_, ids);
    m_max_slots = static_cast<int>(n);
}

void SlotList::Init(const nlohmann::json& jData, SequenceID& ids) {
    m_slots.clear();
    if (jData.is_array()) {
        for (const nlohmann::json& e : jData) {
            // A pile without "Cards" is kept as an empty one, so the piles after it hold their
            // index.
            const nlohmann::json* cards = JsonWrapper::GetArray(e, "Cards");
            m_slots.emplace_back(JsonWrapper::GetInt(e, "SlotID", 0), kind_,
                                 cards ? *cards : nlohmann::json::array(), ids);
        }
    }
    // Input that is not an array leaves no piles and a maximum of 0.
    m_max_slots = Count();
}

int SlotList::CardCount() const {
    int n = 0;
    for (const SlotInfo& s : m_slots) n += s.Count();
    return n;
}

bool SlotList::HasCardBack() const {
    for (const SlotInfo& s : m_slots) {
        for (const Card& c : s.m_Cards.m_data) {
            if (!c.m_isCardFront) return true;
        }
    }
    return false;
}

int SlotList::AddCard(int index, const Card& card) {
    SlotInfo& s = (*this)[index];
    s.AddCard(card);
    return s.ID();
}

int SlotList::AddFrontCard(int index, const Card& card) {
    SlotInfo& s = (*this)[index];
    s.AddFrontCard(card);
    return s.ID();
}

int SlotList::AddCards(int index, const std::vector<Card>& cards) {
    SlotInfo& s = (*this)[index];
    s.AddCards(cards);
    return s.ID();
}

// The cards go as one block into the first empty pile; when no pile is empty, nothing is added.
void SlotList::AddCards(const std::vector<Card>& cards) {
    for (SlotInfo& s : m_slots) {
        if (s.Empty()) {
            s.AddCards(cards);
            return;
        }
    }
}

// The pointer leads into m_slots, so it must not be kept across an Init, which can remove or move
// piles.
SlotInfo* SlotList::Find(int slot_id) {
    const int i = IndexOf(slot_id);
    return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}

const SlotInfo* SlotList::Find(int slot_id) const {
    const int i = IndexOf(slot_id);
    return i < 0 ? nullptr : &m_slots[static_cast<size_t>(i)];
}

int SlotList::IndexOf(int slot_id) const {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].ID() == slot_id) return static_cast<int>(i);
    }
    return -1;
}

int SlotList::EmptyCardSlot() const {
    int n = 0;
    // Stays within both bounds because m_max_slots and m_slots are public and can be changed
    // separately.
    for (int i = 0; i < m_max_slots && i < Count(); ++i) n += (*this)[i].Empty() ? 1 : 0;
    return n;
}

int SlotList::FirstEmpty() const {
    for (int i = 0; i < Count(); ++i) {
        if ((*this)[i].Empty()) return i;
    }
    return -1;
}

int SlotList::HasCardSlot() const {
    int n = 0;
    for (int i = 0; i < m_max_slots && i < Count(); ++i) n += (*this)[i].Empty() ? 0 : 1;
    return n;
}

// Only the cards change places; each pile keeps its id and kind.
void SlotList::SwapSlot(SlotInfo& a, SlotInfo& b) { std::swap(a.m_Cards, b.m_Cards); }

void SlotList::SwapSlot(int a, int b) { SwapSlot((*this)[a], (*this)[b]); }

// Empty piles are skipped, so -1 means that no pile holds a card.
int SlotList::MaxNumberLastCard() const {
    int best = -1;
    for (const SlotInfo& s : m_slots) {
        if (const Card* top = s.Last()) best = std::max(best, top->m_card_no);
    }
    return best;
}

// Unlike the maximum, one empty pile settles the result: tops 5, 9 and 3 give 3, but 0 if another
// pile is empty. A group without piles gives -1.
int SlotList::MinNumberLastCard() const {
    if (m_slots.empty()) return -1;
    int best = 14;
    for (const SlotInfo& s : m_slots) {
        const Card* top = s.Last();
        if (top == nullptr) return 0;
        best = std::min(best, top->m_card_no);
    }
    return best;
}

nlohmann::json SlotList::PileArray() const {
    nlohmann::json piles = nlohmann::json::array();
    for (int i = 0; i < Count(); ++i) piles.push_back((*this)[i].DataHash(i));
    return piles;
}

void SlotList::DataHash(nlohmann::json& table) const { table[key_] = PileArray(); }

}  // namespace PJ::Logic
