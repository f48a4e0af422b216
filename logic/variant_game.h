#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/game_base.h"

namespace PJ::Logic {

// Shared steps of the variants other than Spider: new-deal counters, resume reading,
// the undo's counters, runs and tap-to-move candidates.
class VariantGame : public GameBase {
public:
    // Tap-to-move candidate.
    struct MoveCost {
        int slot_id = 0;
        int move_card = 0;
        int made_count = 0;
        bool same_kind = false;
        double Value() const { return move_card + 1.2 * made_count + (same_kind ? 30.0 : 0.0); }
        // The first candidate with the strictly highest value; -1 when none.
        static int BestCost(const std::vector<MoveCost>& costs);
    };

    using GameBase::GameBase;

    // False for a mode outside the engine's enumeration.
    static bool KnownMode(GAME_MODE mode);

protected:
    // The movable run at the top of a pile by this game's link rule, bottom first.
    std::vector<Card> RunOf(const SlotInfo& pile) const;
    int LinkCountOf(const SlotInfo& pile) const;

    // Counters of a new deal: move count 0, the start total, a fresh play key.
    void StartDeal(int start_total);
    // Seeds the generator and reads counters and the listed groups of a checked text.
    void ResumeCommon(int seed, const Json& jData);

    // Finishes an undo: total minus the stored gain (floored at 0 when `floor`), move count by `moves`.
    void WriteUndo(Json& table, const Json& resp, int moves, bool floor);
};

}  // namespace PJ::Logic
