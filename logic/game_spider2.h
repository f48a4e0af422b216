#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/variant_game.h"

namespace PJ::Logic {

// Spider on one deck: seven columns, four stock piles (7, 7, 7, 3), four foundations for runs.
class GameSpider2 : public VariantGame {
public:
    GameSpider2(EngineContext& ctx, GAME_MODE mode, int stage);

    static bool PlaysMode(GAME_MODE mode);
    static int StartScore(GAME_MODE mode);
    // The suits of the mode's 52 cards; empty for a mode without a deck.
    static std::vector<CARD_KIND> SetKinds(GAME_MODE mode);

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

    // Collects `count` seeds into the plain list of the mode (1..3 give lists 1..3).
    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    const std::vector<int>& Seeds() const { return m_seed; }

private:
    void CreateCard(int seed);
    void MadeCard(Json& table);

    std::vector<int> m_seed;
    int m_count = 0;
};

}  // namespace PJ::Logic
