#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "logic/column_fits.h"
#include "logic/data_stage_info.h"
#include "logic/game_base.h"
#include "logic/unseeded_random.h"

namespace PJ::Logic {

// Spider: two decks in ten columns and five stock piles, runs K..A of one suit go to the eight
// foundations. Mode 1, 2 or 3 suits-in-play (one, two, four).
class GameSpider : public GameBase {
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

    // Auto-player candidate.
    struct MovingCost {
        int touch_slot_id = 0;
        int target_slot_id = -1;
        std::vector<int> selected_card_id;  // deepest first
        bool same_kind = false;
        int made_count = 0;
        bool can_open = false;
        int card_index = 0;  // index in the touched column of the deepest card to move
        // Uniformly among same-suit candidates, else those that open a card, else all; -1 when none.
        static int BestCost(const std::vector<MovingCost>& costs, Base::UnseededRandom& random);
    };

    // One seed's simulation result.
    struct ResultInfo {
        int m_seed = 0;
        int m_move_count = 0;
        std::vector<std::string> m_evnet;
        std::string m_card;
        int m_try = 0;
        int m_success = 0;
        int m_fail = 0;
        std::string Description() const;
        std::string DescriptionWinRate() const;
    };

    // What one step did, for the simulator, which reads no answer.
    struct StepOutcome {
        int ret = 0;           // the answer's "ret"
        bool made = false;     // a completed run went to a foundation
        bool opened = false;   // a card was turned face up
        bool dealt = false;    // a stock pile was dealt
        bool cleared = false;  // the tableau is empty
    };

    GameSpider(EngineContext& ctx, GAME_MODE mode, int stage);

    static bool PlaysMode(GAME_MODE mode);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    // Final and inline: the auto player's move finders call these for every card they try.
    bool CheckAttachCard(const Card* card1, const Card* card2) const final {
        if (card1 == nullptr) return true;
        if (card2 == nullptr) return false;
        return card1->m_card_no - card2->m_card_no == 1;
    }
    bool CheckLinkCard(const Card* card1, const Card* card2) const final {
        if (card1 == nullptr || card2 == nullptr) return false;
        return CheckAttachCard(card1, card2) && card1->m_card_kind == card2->m_card_kind;
    }
    bool CheckMadeCard(const std::vector<Card>& cards) const override;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    void DeckOpen(Json& table, int cnt) override;
    bool Undo(Json& table, const Json& resp) override;
    void AIRun(Json& table) override;
    // One auto-player step as AIRun plays it, writing its answer only when a table is given.
    StepOutcome AIStep(Json* table);

    int GetSeed(int difficulty, const Data::DataStageInfo& stage_info);
    void CreateCard19(int seed);
    // The older reverse deal: complete suits on the foundations are spread back over the columns
    // with reshuffle steps, and five times a row of column tops becomes a stock pile. All cards stay
    // face down. No request deals this way.
    void CreateCard(int seed);
    // The top card of every column, when none is empty, onto the first empty stock pile.
    void Deck();
    bool CheckCreate() const;

    // Move finders of the auto player: one suit, and two or four suits. False when there is no move.
    bool CanMovePlayCard(MovingCost& move);
    bool CanMovePlayCard2(MovingCost& move);

    using GameBase::Play;
    // One simulated game of `seed`; true when won. It builds no answers: the steps are those that
    // RequestAIRun would answer.
    bool Play(int seed, ResultInfo& result);
    // Number of columns' cards still in play; a four-suit simulated game counts as won at 29 or fewer
    // once the stock is empty.
    static constexpr int FOUR_SUIT_WIN_CARDS = 29;
    static constexpr int AI_MOVES_WITHOUT_PROGRESS = 40;
    static constexpr int SIM_MAX_STEPS = 500;

    // Grades seeds from `seed_init` on into `info`'s graded lists (budgets: none) and writes the SIM
    // file. True when `count` seeds were graded and the file was written.
    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    // Win counts of the mode's plain list of `info`; writes the SIM file. False when nothing was written.
    bool PlayDifficulty(int tot_try, const Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    // Where the two above write their SIM file (empty: the working directory), and a flag that ends
    // them early, once set, with the records they have.
    void SetSimOutput(std::string dir, const std::atomic<bool>* stop = nullptr) {
        m_sim_dir = std::move(dir);
        m_sim_stop = stop;
    }
    // Writes `lines` as "SIM_{stage}_{local time}.txt" (with "_shard{n}" for a shard n >= 0) in `dir`
    // (empty: the folder SetSimOutput gave), and empties the result list. False on an I/O error.
    bool WriteSimFile(const std::vector<std::string>& lines, const std::string& dir = "", int shard = -1);
    static std::string SimFileName(int stage, const std::string& stamp, int shard = -1);

    std::vector<ResultInfo>& Results() { return m_result; }

    // The suits of one 52-card set of a mode.
    static std::vector<CARD_KIND> SetKinds(GAME_MODE mode);

private:
    // A move or a stock deal; the answer goes into `table` when one is given.
    StepOutcome MoveStep(Json* table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id);
    StepOutcome DealStep(Json* table);
    // Completed runs, uncovered cards, the game-clear check and the score of an accepted step.
    void FinishStep(Json* table, Command command, StepOutcome& outcome);
    void ApplyGain();
    // The columns for the move finders; false when there are none to read.
    bool ReadColumns();

    std::vector<ResultInfo> m_result;
    std::string m_sim_dir;
    const std::atomic<bool>* m_sim_stop = nullptr;
    // Scratch of the auto player, kept between steps so that a step allocates nothing.
    MovingCost m_ai_move;
    std::vector<MovingCost> m_costs;
    ColumnFits m_columns;
};

}  // namespace PJ::Logic
