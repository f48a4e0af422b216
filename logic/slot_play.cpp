/*
 * Turns up, removes and shuffles around the cards of the play piles. AlignMove and RandomMove pick
 * a source by its linked run, pick a target by fewest cards or at random, and leave the transfer
 * to MoveRun. Choices draw from the generator passed in, so adding, dropping or reordering a draw
 * changes what a seed produces from there on.
 */
#include "logic/slot_play.h"

#include <algorithm>

#include "logic/random_seed.h"

namespace PJ::Logic {

// Without a table it only turns and counts. With one, "OpenCard" is written even when no card was
// turned, as an empty array.
int SlotPlay::OpenCard(nlohmann::json* table) {
    int n = 0;
    nlohmann::json opened = table ? nlohmann::json::array() : nlohmann::json();
    for (SlotInfo& s : m_slots) {
        Card* top = s.Last();
        if (top == nullptr || top->m_isCardFront) continue;
        top->m_isCardFront = true;
        ++n;
        if (!table) continue;
        nlohmann::json e = nlohmann::json::object();
        e["Card"] = top->DataHash();
        e["PlaySlotID"] = s.ID();
        opened.push_back(std::move(e));
    }
    if (table) (*table)["OpenCard"] = std::move(opened);
    return n;
}

std::vector<SlotPlay::Card> SlotPlay::RemoveLastCard() {
    std::vector<Card> out;
    // Checked before anything is taken, so either every pile gives up its top card or none does.
    for (const SlotInfo& s : m_slots) {
        if (s.Empty()) return out;
    }
    for (SlotInfo& s : m_slots) {
        out.push_back(*s.Last());
        s.m_Cards.m_data.pop_back();
    }
    return out;
}

// A longer run wins outright and a tie replaces the choice half the time. With runs 1, 3, 3 the
// second pile takes over and the third replaces it on a draw of 0 to 4. Since best starts at 1,
// single cards also need a won draw, and -1 can result.
int SlotPlay::OrderCardTopCount(const LogicManager& rules, Base::RandomSeed& random) const {
    int best = 1;
    int result = -1;
    for (int i = 0; i < Count(); ++i) {
        const int c = (*this)[i].LinkCount(rules);
        if (c > best) {
            result = i;
            best = c;
        } else if (c == best && random.Range(0, 10) < 5) {
            result = i;
        }
    }
    return result;
}

int SlotPlay::OrderRadom(int exclude, Base::RandomSeed& random) const {
    // With a single pile that is also excluded, the loop below would never end.
    if (m_max_slots <= 0 || (m_max_slots == 1 && exclude == 0)) return -1;
    for (;;) {
        const int order = random.Range(0, m_max_slots);
        if (order != exclude) return order;
    }
}

int SlotPlay::OrderCardLowCount(int exclude, Base::RandomSeed& random) const {
    int best = 100;
    int result = -1;
    for (int i = 0; i < Count(); ++i) {
        // An exclude of -1, which AlignMove passes when it found no source, rules out no pile; tie
        // draws are still used up before MoveRun refuses.
        if (i == exclude) continue;
        const int c = (*this)[i].Count();
        if (c < best) {
            result = i;
            best = c;
        } else if (c == best && random.Range(0, 10) < 5) {
            result = i;
        }
    }
    return result;
}

// Returns the cards top first and takes the whole pile if cnt is larger than it.
std::vector<SlotPlay::Card> SlotPlay::RemoveCard(int order, int cnt) {
    std::vector<Card>& cards = (*this)[order].m_Cards.m_data;
    const auto n = static_cast<size_t>(std::clamp(cnt, 0, static_cast<int>(cards.size())));
    std::vector<Card> out(cards.rbegin(), cards.rbegin() + static_cast<std::ptrdiff_t>(n));
    cards.resize(cards.size() - n);
    return out;
}

bool SlotPlay::AlignMove(const LogicManager& rules, Base::RandomSeed& random) {
    const int from = OrderCardTopCount(rules, random);
    const int to = OrderCardLowCount(from, random);
    return MoveRun(from, to, rules, random);
}

bool SlotPlay::RandomMove(const LogicManager& rules, Base::RandomSeed& random) {
    const int from = OrderCardTopCount(rules, random);
    const int to = OrderRadom(from, random);
    return MoveRun(from, to, rules, random);
}

bool SlotPlay::MoveRun(int from, int to, const LogicManager& rules, Base::RandomSeed& random) {
    if (from == to || from < 0 || to < 0) return false;
    int n = (*this)[from].LinkCount(rules);
    // The draw is made only while some pile is empty. Three times in ten it allows one card beyond
    // the linked run.
    if (EmptyCardSlot() > 0 && random.Range(0, 10) < 3) ++n;
    if (n <= 0) return false;
    // Range leaves out its upper end, so n + 1 lets a run of 4 move 1 to 4 cards.
    std::vector<Card> cards = RemoveCard(from, random.Range(1, n + 1));
    // RemoveCard hands back the top card first; reversing restores bottom-first order, so the run
    // lands as it lay.
    std::reverse(cards.begin(), cards.end());
    (*this)[to].AddCards(cards);
    return true;
}

void SlotPlay::RandomAddCards(const std::vector<Card>& cards, Base::RandomSeed& random) {
    if (Count() == 0) return;
    for (const Card& card : cards) (*this)[random.Range(0, Count())].AddCard(card);
}

}  // namespace PJ::Logic
