/*
 * Supplies the bookkeeping that variant games share: starting a deal, restoring one from JSON,
 * closing an undo and measuring linked runs at the top of a pile. StartDeal and ResumeCommon set
 * the move and score counters; WriteUndo later adjusts them and copies them into the reply table.
 */
#include "logic/variant_game.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"

namespace PJ::Logic {

int VariantGame::MoveCost::BestCost(const std::vector<MoveCost>& costs) {
    int best = -1;
    double value = 0.0;
    for (size_t i = 0; i < costs.size(); ++i) {
        const double v = costs[i].Value();
        // A same-kind move of 1 card is worth 31, which beats 10 cards with a made_count of 5,
        // worth 16.
        if (best < 0 || v > value) {
            best = static_cast<int>(i);
            value = v;
        }
    }
    return best;
}

bool VariantGame::KnownMode(GAME_MODE mode) {
    const int m = static_cast<int>(mode);
    return m >= static_cast<int>(GAME_MODE::NONE) && m <= static_cast<int>(GAME_MODE::FREECELL_HARD);
}

std::vector<VariantGame::Card> VariantGame::RunOf(const SlotInfo& pile) const {
    const auto& cards = pile.m_Cards.m_data;
    if (cards.empty()) return {};
    size_t start = cards.size() - 1;
    while (start > 0 && cards[start - 1].m_isCardFront && CheckLinkCard(&cards[start - 1], &cards[start])) --start;
    return std::vector<Card>(cards.begin() + static_cast<std::ptrdiff_t>(start), cards.end());
}

// Counts links, not cards, so a run of 4 cards gives 3. The face-up test of RunOf is not made
// here.
int VariantGame::LinkCountOf(const SlotInfo& pile) const {
    const auto& cards = pile.m_Cards.m_data;
    int count = 0;
    for (size_t i = cards.size(); i >= 2; --i) {
        if (!CheckLinkCard(&cards[i - 2], &cards[i - 1])) break;
        ++count;
    }
    return count;
}

void VariantGame::StartDeal(int start_total) {
    m_move_total = 0;
    m_score = 0;
    m_score_total = start_total;
    // The seed is only read here, so the generator must already hold the deal's seed.
    m_init_seed = m_ctx.Random().Seed();
    m_ai_card_move_count = 0;
    m_guid = m_ctx.Uuid().NewUuid();
}

void VariantGame::ResumeCommon(int seed, const Json& jData) {
    SequenceID& ids = m_ctx.Ids();
    m_ctx.Random().Init(seed);
    m_init_seed = m_ctx.Random().Seed();
    m_guid.reset();
    m_score = 0;
    m_ai_card_move_count = 0;
    // Without an "Info" object the move count and the total keep their former values.
    if (const Json* info = JsonWrapper::GetObject(jData, "Info")) {
        m_move_total = JsonWrapper::GetInt(info, "Move", 0);
        m_score_total = JsonWrapper::GetInt(info, "Score", 0);
    }
    auto load = [&](SlotList& group) {
        if (const Json* piles = JsonWrapper::GetArray(jData, group.Key())) {
            group.Init(*piles, ids);
        } else {
            // A group absent from the JSON is still initialised, so it does not keep its earlier
            // piles.
            group.Init(0, ids);
        }
    };
    load(m_Deck);
    load(m_Free);
    load(m_Trash);
    load(m_Play);
}

void VariantGame::WriteUndo(Json& table, const Json& resp, int moves, bool floor) {
    const int gain = JsonWrapper::GetInt(resp, "ScoreGain", 0);
    m_move_total += moves;
    // With a total of 5, undoing a gain of 10 gives -5, or 0 when floor is set; the reported
    // ScoreGain is -10 either way.
    m_score = -gain;
    m_score_total -= gain;
    if (floor) m_score_total = std::max(0, m_score_total);
    table["ret"] = 0;
    table["Command"] = static_cast<int>(Command::UNDO);
    table["MoveCount"] = m_move_total;
    table["Score"] = m_score_total;
    table["ScoreGain"] = m_score;
}

}  // namespace PJ::Logic
