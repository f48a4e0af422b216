#pragma once

#include <functional>
#include <string>
#include <vector>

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

    GameSpider(EngineContext& ctx, GAME_MODE mode, int stage);

    static bool PlaysMode(GAME_MODE mode);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    bool CheckAttachCard(const Card* card1, const Card* card2) const override;
    bool CheckLinkCard(const Card* card1, const Card* card2) const override;
    bool CheckMadeCard(const std::vector<Card>& cards) const override;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    void DeckOpen(Json& table, int cnt) override;
    bool Undo(Json& table, const Json& resp) override;
    void AIRun(Json& table) override;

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
    // One simulated game of `seed`; true when won.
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
    // Writes `lines` as "SIM_{stage}_{local time}.txt" (with "_shard{n}" for a shard n >= 0) in `dir`,
    // and empties the result list. False on an I/O error.
    bool WriteSimFile(const std::vector<std::string>& lines, const std::string& dir = "", int shard = -1);
    static std::string SimFileName(int stage, const std::string& stamp, int shard = -1);

    std::vector<ResultInfo>& Results() { return m_result; }

    // The suits of one 52-card set of a mode.
    static std::vector<CARD_KIND> SetKinds(GAME_MODE mode);

private:
    void MadeCard(Json& table);
    void OpenCard(Json& table) { m_Play.OpenCard(table); }
    void GameClear(Json& table) const;
    void ApplyGain();

    std::vector<ResultInfo> m_result;
};

}  // namespace PJ::Logic
