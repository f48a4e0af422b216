#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/variant_game.h"

namespace PJ::Logic {

// FreeCell: the classic numbered deals, eight face-up columns, four free cells, four foundations.
class GameFreecell : public VariantGame {
public:
    GameFreecell(EngineContext& ctx, GAME_MODE mode, int stage);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    bool CheckAttachCard(const Card* card1, const Card* card2) const override;
    bool CheckLinkCard(const Card* card1, const Card* card2) const override { return CheckAttachCard(card1, card2); }
    bool CheckRuleAdd(const Card* card1, const Card* card2) const override;
    bool CheckFreeAdd(const Card* card1, const Card* card2) const override;
    // Whether `count` cards may move between the two piles: (free cells + 1) * 2^(empty columns)
    // between columns, the target not counted; any count when either pile is not a column.
    bool CheckMove(int target_slot_id, int touch_slot_id, int count) const;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    bool Undo(Json& table, const Json& resp) override;

    // Collects `count` seeds into the plain list of the mode (7..9 or 1..3 give lists 1..3).
    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    const std::vector<int>& Seeds() const { return m_seed; }

private:
    void CreateCard(int seed);

    std::vector<int> m_seed;
    int m_count = 0;
};

}  // namespace PJ::Logic
