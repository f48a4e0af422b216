#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/game_base.h"

namespace PJ::Logic {

// What a variant's whole-game text must hold for a resume.
struct ResumeShape {
    struct Group {
        const char* key;
        int piles;
        int max_cards = -1;  // per pile; -1 for no limit
    };
    std::vector<Group> groups;  // groups the variant has; any other group must be absent or empty
    // Suits of one 52-card set, `decks` times; each (suit, rank) in play exactly that often, or at
    // most that often when `subset`.
    std::vector<CARD_KIND> kinds;
    int decks = 1;
    bool subset = false;
};

// Shared steps of the variants other than Spider: the strict move selection, answer writing,
// transactional undo of recorded steps, resume checks and tap-to-move candidates.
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
    // The four pile groups, copied so a step can be reversed on the copy and committed whole.
    struct Piles {
        SlotPlay play;
        SlotDeck deck;
        SlotTrash trash;
        SlotFree free;
        SlotInfo* Find(int slot_id);
    };
    Piles CopyPiles() const { return Piles{m_Play, m_Deck, m_Trash, m_Free}; }
    void CommitPiles(Piles&& piles);

    // The cards a move request names, when it names exactly the top k >= 1 cards of the touched pile,
    // deepest first, between two different existing piles, and k = 1 unless both piles are columns.
    struct Selection {
        SlotInfo* touch = nullptr;
        SlotInfo* target = nullptr;
        size_t base = 0;  // index of the deepest selected card in the touched pile
    };
    bool Select(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id, Selection& sel);
    // Moves the selected cards onto the target and copies them into `selected_cards`.
    static void Take(const Selection& sel, std::vector<Card>& selected_cards);

    // The movable run at the top of a pile by this game's link rule, bottom first.
    std::vector<Card> RunOf(const SlotInfo& pile) const;
    int LinkCountOf(const SlotInfo& pile) const;

    static void Refuse(Json& table, Command command);
    void WriteStep(Json& table, Command command) const;
    void WriteMoveCard(Json& table, int target_slot_id, int touch_slot_id, const std::vector<Card>& moved) const;
    // "GameClear": {"Success":1} when every listed group is empty, else {}.
    static void WriteGameClear(Json& table, std::initializer_list<const SlotList*> groups);
    void TurnTopsUp();

    // Counters of a new deal: move count 0, the start total, a fresh play key.
    void StartDeal(int start_total);
    // Seeds the generator and reads counters and the listed groups of a checked text.
    void ResumeCommon(int seed, const Json& jData);
    std::string CheckResumeShape(const Json& jData, const ResumeShape& shape) const;

    // Reverses the recorded parts of a step on `piles`; false when the record does not match them.
    static bool UndoOpenCard(const Json& resp, Piles& piles);
    static bool UndoMoveCard(const Json& resp, Piles& piles);
    // Puts recorded runs back from their foundations onto their piles, the last taken card first.
    static bool UndoMadeCard(const Json& resp, Piles& piles);
    // Finishes an undo: total minus the stored gain (floored at 0 when `floor`), move count by `moves`.
    void WriteUndo(Json& table, const Json& resp, int moves, bool floor);
};

}  // namespace PJ::Logic
