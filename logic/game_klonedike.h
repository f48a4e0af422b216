#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/variant_game.h"

namespace PJ::Logic {

// Stops a seed grading run that cannot fill its lists; 0 means no limit.
struct GradeBudget {
    int64_t max_seeds = 0;
    double max_seconds = 0.0;
};

// Klondike: one deck in seven columns, a stock drawn onto a waste pile, four foundations up by suit.
class GameKlonedike : public VariantGame {
public:
    // Auto-player candidate.
    struct MovingCost {
        int touch_slot_id = 0;
        int target_slot_id = 0;
        int touch_card_no = 0;
        std::vector<int> selected_card_id;  // deepest first
        // The last candidate; -1 when none.
        static int BestCost(const std::vector<MovingCost>& costs);
    };

    // One graded seed.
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

    // One try of one seed; true when won.
    using TryFn = std::function<bool(int seed, ResultInfo& result)>;

    static constexpr int AI_MOVES_WITHOUT_PROGRESS = 40;
    static constexpr int SIM_MAX_STEPS = 500;
    static constexpr int SIM_TRIES = 100;

    GameKlonedike(EngineContext& ctx, GAME_MODE mode, int stage);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    bool CheckAttachCard(const Card* card1, const Card* card2) const override;
    bool CheckLinkCard(const Card* card1, const Card* card2) const override { return CheckAttachCard(card1, card2); }
    bool CheckRuleAdd(const Card* card1, const Card* card2) const override;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    void DeckOpen(Json& table, int cnt) override;
    bool Undo(Json& table, const Json& resp) override;
    void AIRun(Json& table) override;

    // A graded seed list entry for `difficulty`; 0 when the list is empty.
    int GetSeed(int difficulty, const Data::DataStageInfo& stage_info);
    bool CanMovePlayCard(MovingCost& move);

    // One auto-played try of `seed`; true when won.
    bool Play(int seed, ResultInfo& result);
    // Grades seeds from `seed_init` up until `count` are filed into the stage's key lists, then writes
    // the report. False (what was accepted is still filed and written) when the budget or the seed
    // range ran out first.
    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress,
              const GradeBudget& budget = {}, const TryFn& try_fn = nullptr);
    // Name of the report file of this game's run.
    std::string ReportName() const;
    const std::vector<ResultInfo>& Results() const { return m_result; }


private:
    void CreateCard(int seed);
    int DrawCount(int cnt) const;

    std::vector<ResultInfo> m_result;
};

}  // namespace PJ::Logic
