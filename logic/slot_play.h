#pragma once

#include "logic/slot_list.h"

namespace PJ::Base {
class RandomSeed;
}

namespace PJ::Logic {

class LogicManager;

// Tableau columns.
class SlotPlay : public SlotList {
public:
    SlotPlay() : SlotList(SLOT_KIND::PLAY, "SlotPlay") {}

    const Card* GetLastCard(int order) const { return (*this)[order].Last(); }
    // Turns every face-down column top face up and, given a table, lists them as "OpenCard";
    // returns how many.
    int OpenCard(nlohmann::json* table);
    int OpenCard(nlohmann::json& table) { return OpenCard(&table); }
    // The top card of every column when none is empty; otherwise nothing changes.
    std::vector<Card> RemoveLastCard();

    // Reshuffle steps of the reverse deal builder. Every draw comes from `random`, in this order.
    // The column with the longest linked run (at least one link); a tie goes to the later column
    // when a draw in [0, 10) is below 5. -1 when no column has a link.
    int OrderCardTopCount(const LogicManager& rules, Base::RandomSeed& random) const;
    // A column index other than `exclude`, drawn until it differs.
    int OrderRadom(int exclude, Base::RandomSeed& random) const;
    // The column other than `exclude` with the fewest cards; a tie goes to the later column when a
    // draw in [0, 10) is below 5. -1 when none.
    int OrderCardLowCount(int exclude, Base::RandomSeed& random) const;
    // Up to `cnt` cards off the top of column `order`, top first.
    std::vector<Card> RemoveCard(int order, int cnt);
    // Moves part of the longest run onto the lowest column; false when nothing moved.
    bool AlignMove(const LogicManager& rules, Base::RandomSeed& random);
    // As AlignMove, onto a random other column.
    bool RandomMove(const LogicManager& rules, Base::RandomSeed& random);
    // Each card, in order, onto a random column.
    void RandomAddCards(const std::vector<Card>& cards, Base::RandomSeed& random);

private:
    // The move of AlignMove and RandomMove once both columns are chosen.
    bool MoveRun(int from, int to, const LogicManager& rules, Base::RandomSeed& random);
};

}  // namespace PJ::Logic
