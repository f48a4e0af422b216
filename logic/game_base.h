#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "logic/card_list.h"
#include "logic/data_stage_info.h"
#include "logic/enums.h"
#include "logic/slot_deck.h"
#include "logic/slot_free.h"
#include "logic/slot_play.h"
#include "logic/slot_trash.h"

namespace PJ {
class EngineContext;
}

namespace PJ::Logic {

// What a game's whole-game text must hold for a resume.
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

// The game the front end drives: piles, counters and identity, one operation per request.
// Answers are written into `table`, a JSON object.
class GameBase {
public:
    using Card = Data::DataCard;
    using Json = nlohmann::json;

    GameBase(EngineContext& ctx, GAME_KIND kind, GAME_MODE mode, int stage, int start_score);
    virtual ~GameBase() = default;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    // The variant for `game_kind`; nothing for a kind or mode this engine does not play.
    static std::unique_ptr<GameBase> NEW(EngineContext& ctx, GAME_KIND game_kind, GAME_MODE game_mode, int stage);

    virtual void Init(int seed, int difficulty) = 0;
    // Resumes from a whole-game text that CheckResume accepted.
    virtual void Init(int seed, const Json& jData) = 0;
    // Why a whole-game text cannot be resumed by this variant; empty when it can.
    virtual std::string CheckResume(const Json& jData) const = 0;

    virtual bool CheckAttachCard(const Card* card1, const Card* card2) const = 0;
    virtual bool CheckLinkCard(const Card* card1, const Card* card2) const = 0;
    virtual bool CheckRuleAdd(const Card*, const Card*) const { return true; }
    virtual bool CheckFreeAdd(const Card*, const Card*) const { return true; }
    virtual bool CheckMadeCard(const std::vector<Card>&) const { return false; }

    virtual void InitSlot(Json& table) = 0;
    virtual void CardTouch(Json& table, int touch_slot_id) = 0;
    virtual bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                              std::vector<Card>& selected_cards) = 0;
    virtual void CardMove(Json& table, int target_slot_id, int touch_slot_id,
                          const std::vector<int>& selected_card_id) = 0;
    virtual void DeckOpen(Json&, int) {}
    // Reverses one stored step; false (nothing changed) when the entry does not match the piles.
    virtual bool Undo(Json& table, const Json& jData) = 0;
    // Whether Shuffle does anything for this variant.
    virtual bool CanShuffle() const { return false; }
    virtual void Shuffle(Json&) {}
    virtual void AIRun(Json&) {}

    static void MoveCardTable(Json& table, int target_slot_id, int touch_slot_id, const std::vector<Card>& selected_cards);
    SlotInfo* FindSlot(int slot_id);
    const SlotInfo* FindSlot(int slot_id) const;
    // Pile arrays and "Info" of the whole-game text.
    void ToInfo(Json& table) const;

    GAME_KIND Kind() const { return m_game_kind; }
    GAME_MODE Mode() const { return m_game_mode; }
    int Stage() const { return m_stage; }
    int MoveTotal() const { return m_move_total; }
    int ScoreTotal() const { return m_score_total; }
    int InitSeed() const { return m_init_seed; }
    const std::optional<std::string>& Guid() const { return m_guid; }
    EngineContext& Context() { return m_ctx; }

    SlotPlay& Play() { return m_Play; }
    SlotDeck& Stock() { return m_Deck; }
    SlotTrash& Trash() { return m_Trash; }
    const SlotPlay& Play() const { return m_Play; }
    const SlotDeck& Stock() const { return m_Deck; }
    const SlotTrash& Trash() const { return m_Trash; }
    SlotFree& Free() { return m_Free; }
    const SlotFree& Free() const { return m_Free; }

protected:
    // Piles a recorded step may name: any group, or only the columns.
    enum class PileScope { Any, Columns };

    // The four pile groups, copied so a step can be reversed on the copy and committed whole.
    struct Piles {
        SlotPlay play;
        SlotDeck deck;
        SlotTrash trash;
        SlotFree free;
        SlotInfo* Find(int slot_id, PileScope scope = PileScope::Any);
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

    static void Refuse(Json& table, Command command);
    void WriteStep(Json& table, Command command) const;
    void WriteMoveCard(Json& table, int target_slot_id, int touch_slot_id, const std::vector<Card>& moved) const;
    // "GameClear": {"Success":1} when every listed group is empty, else {}.
    static void WriteGameClear(Json& table, std::initializer_list<const SlotList*> groups);
    void TurnTopsUp();
    // Deals the highest non-empty stock pile onto the columns, card i face up on column i, listed in
    // (*table)["DeckCard"] when a table is given; its index, or -1 (nothing dealt) when the stock is
    // empty or the pile holds more cards than there are columns.
    int DealStockPile(Json* table);

    // Reverses the recorded parts of a step on `piles`; false when the record does not match them.
    static bool UndoOpenCard(const Json& resp, Piles& piles);
    // `scope` limits the piles a record may name.
    static bool UndoMoveCard(const Json& resp, Piles& piles, PileScope scope = PileScope::Any);
    // Puts recorded runs back from their foundations onto their piles, the last taken card first.
    static bool UndoMadeCard(const Json& resp, Piles& piles, PileScope scope = PileScope::Any);
    // Takes the cards a stock deal put on the columns (card i on column i) back face down onto its
    // stock pile, the last dealt first.
    static bool UndoStockDeal(const Json& resp, Piles& piles);
    // Why a whole-game text does not have `shape`; empty when it has.
    std::string CheckResumeShape(const Json& jData, const ResumeShape& shape) const;
    // A foundation pile of the text holding one complete run as it was taken: Ace at the bottom up
    // to the King, one suit.
    static bool IsFoundationRun(const Json& pile);

    // A face-up run of one suit, Ace on top, `length` cards deep, at the top of `cards`.
    static bool IsCompletedRun(const std::vector<Card>& cards, int length);
    // Moves every completed run on the columns (as CheckMadeCard judges) to the first empty
    // foundation, lists them in (*table)["MadeCard"] when a table is given, and adds 100 to the step's
    // score once when any moved; returns how many moved. A run with no empty foundation stays where
    // it is, with an error line.
    int MoveCompletedRuns(Json* table, int run_length);

    EngineContext& m_ctx;
    CardList m_DummyCard;
    SlotTrash m_Trash;
    SlotPlay m_Play;
    SlotDeck m_Deck;
    SlotFree m_Free;
    GAME_KIND m_game_kind;
    GAME_MODE m_game_mode;
    int m_move_total = 0;
    int m_score = 0;
    int m_score_total = 0;
    int m_stage = 0;
    int m_init_seed = 0;
    int m_clear_seed = 0;
    std::optional<std::string> m_guid;
    int m_ai_card_move_count = 0;
};

}  // namespace PJ::Logic
