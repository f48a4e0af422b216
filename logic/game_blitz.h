#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/variant_game.h"

namespace PJ::Logic {

// Blitz: two decks in seven columns; column tops go onto three foundations one above or below
// (King and Ace adjoin), and the stock deals three new foundation cards.
class GameBlitz : public VariantGame {
public:
    GameBlitz(EngineContext& ctx, GAME_MODE mode, int stage);

    static int StartScore(GAME_MODE mode);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    bool CheckAttachCard(const Card*, const Card*) const override { return false; }
    bool CheckLinkCard(const Card*, const Card*) const override { return false; }
    bool CheckRuleAdd(const Card* card1, const Card* card2) const override;
    bool CheckMadeCard(const std::vector<Card>& cards) const override;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    void DeckOpen(Json& table, int cnt) override;
    // Nothing here can be taken back: refused, the history entry stays.
    bool Undo(Json&, const Json&) override { return false; }

    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    const std::vector<int>& Seeds() const { return m_seed; }

private:
    void CreateCard(int seed);

    std::vector<int> m_seed;
    int m_count = 0;
};

}  // namespace PJ::Logic
