#pragma once

#include <functional>
#include <string>
#include <vector>

#include "logic/data_stage_info.h"
#include "logic/variant_game.h"

namespace PJ::Logic {

// Nines: nine columns of one deck; touched column tops build a chain of cards one apart (King and
// Ace adjoin). A card that does not fit closes the chain: one card is thrown away, a longer chain
// goes to the foundation for its length squared times ten.
class GameNines : public VariantGame {
public:
    static constexpr int MAX_DEALS = 1000;  // redeals looked at before a deal is taken as it is

    GameNines(EngineContext& ctx, GAME_MODE mode, int stage);

    void Init(int seed, int difficulty) override;
    void Init(int seed, const Json& jData) override;
    std::string CheckResume(const Json& jData) const override;

    bool CheckAttachCard(const Card*, const Card*) const override { return false; }
    bool CheckLinkCard(const Card*, const Card*) const override { return false; }
    bool CheckRuleAdd(const Card* card1, const Card* card2) const override;
    bool CheckMadeCard(const std::vector<Card>&) const override { return true; }
    // Some two column tops would chain.
    bool CheckCreate() const;

    void InitSlot(Json& table) override;
    void CardTouch(Json& table, int touch_slot_id) override;
    bool CardMoveSlot(int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id,
                      std::vector<Card>& selected_cards) override;
    void CardMove(Json& table, int target_slot_id, int touch_slot_id, const std::vector<int>& selected_card_id) override;
    // Nothing here can be taken back: refused, the history entry stays.
    bool Undo(Json&, const Json&) override { return false; }
    bool CanShuffle() const override { return true; }
    void Shuffle(Json& table) override;

    bool Play(int count, int tot_try, int seed_init, Data::DataStageInfo& info, const std::function<void(int)>& onProgress);
    const std::vector<int>& Seeds() const { return m_seed; }

    // The seed of the redeal after `seed`: one more, wrapping, and never 0 (a time seed).
    static int NextSeed(int seed);

private:
    void CreateCard(int seed);
    void MadeCard(Json& table);
    void DealColumns(std::vector<Card>& cards);

    std::vector<int> m_seed;
    int m_count = 0;
    bool m_touch_gain = false;  // CardMove keeps the gain a touch has built
};

}  // namespace PJ::Logic
