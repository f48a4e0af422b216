#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "logic/slot_play.h"

namespace PJ::Logic {

// The columns as the auto player's move finders see them at one step: each column's linked run
// length and top card, and for each rank the columns a card of that rank may go on (top card one
// rank higher). A finder then visits only the targets that some card of a run fits, in the same
// cyclic order as a visit of every target.
class ColumnFits {
public:
    using Card = Data::DataCard;
    static constexpr int kMaxColumns = 31;

    // False (nothing read) when there are no columns or more than kMaxColumns. `link(below, above)`
    // is the rule that links two cards of a run.
    template <typename Link>
    bool Read(const SlotPlay& play, Link link) {
        if (!Start(play.Count())) return false;
        for (int i = 0; i < count_; ++i) Note(i, play[i].m_Cards.RunLength(link), play[i].Last());
        return true;
    }

    int Count() const { return count_; }
    int Run(int column) const { return runs_[static_cast<size_t>(column)]; }
    const Card* Top(int column) const { return tops_[static_cast<size_t>(column)]; }

    // Columns, as bits, that a card among `cards` from index `from` fits, or that are empty unless
    // `skip_empty`; `exclude` is left out.
    uint32_t Targets(const std::vector<Card>& cards, size_t from, bool skip_empty, int exclude) const;

    // Calls visit(column) for every column of `targets` in the order start, start + 1, ...
    // (cyclic); stops early when visit returns true.
    template <typename Fn>
    void Visit(uint32_t targets, int start, Fn visit) const {
        const uint32_t all = (1u << count_) - 1u;
        uint32_t order = start == 0 ? targets : ((targets >> start) | (targets << (count_ - start))) & all;
        for (; order != 0; order &= order - 1) {
            int column = start + std::countr_zero(order);
            if (column >= count_) column -= count_;
            if (visit(column)) return;
        }
    }

private:
    bool Start(int count);
    void Note(int column, int run, const Card* top) {
        runs_[static_cast<size_t>(column)] = run;
        tops_[static_cast<size_t>(column)] = top;
        const uint32_t bit = 1u << column;
        if (top == nullptr) {
            empty_ |= bit;
            return;
        }
        const int below = top->m_card_no - 1;
        if (below >= 0 && below < static_cast<int>(by_rank_.size())) {
            by_rank_[static_cast<size_t>(below)] |= bit;
        } else {
            odd_ |= bit;
        }
    }

    int count_ = 0;
    std::array<int, kMaxColumns> runs_{};
    std::array<const Card*, kMaxColumns> tops_{};
    std::array<uint32_t, 32> by_rank_{};  // by_rank_[r]: columns whose top card has rank r + 1
    uint32_t empty_ = 0;
    uint32_t odd_ = 0;  // columns whose top card's rank lies outside by_rank_: always visited
};

inline uint32_t ColumnFits::Targets(const std::vector<Card>& cards, size_t from, bool skip_empty, int exclude) const {
    uint32_t targets = odd_ | (skip_empty ? 0u : empty_);
    for (size_t i = from; i < cards.size(); ++i) {
        const int no = cards[i].m_card_no;
        if (no < 0 || no >= static_cast<int>(by_rank_.size())) {
            targets = ((1u << count_) - 1u) & ~(skip_empty ? empty_ : 0u);
            break;
        }
        targets |= by_rank_[static_cast<size_t>(no)];
    }
    return targets & ~(1u << exclude);
}

}  // namespace PJ::Logic
