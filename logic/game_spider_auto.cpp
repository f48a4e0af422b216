// Tap-to-move, the auto player and one simulated game.
#include <algorithm>

#include "logic/engine_context.h"
#include "logic/game_spider.h"
#include "logic/logic_manager.h"

namespace PJ::Logic {

// Starting from 0.0 works because CardTouch lists only moves of at least one card. Two cards onto
// another suit with a made_count of 6 are worth 2 + 7.2 = 9.2; one card onto its own suit with 3
// is worth 1 + 3.6 + 30 = 34.6.
int GameSpider::MoveCost::BestCost(const std::vector<MoveCost>& costs) {
    int best = -1;
    double best_value = 0.0;
    for (size_t i = 0; i < costs.size(); ++i) {
        const double v = costs[i].Value();
        if (v > best_value) {
            best_value = v;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A single draw makes the choice: the group is counted first, then the drawn number is counted
// down over its members alone. With three members and a draw of 1, the first is passed over and
// the second returned.
int GameSpider::MovingCost::BestCost(const std::vector<MovingCost>& costs, Base::UnseededRandom& random) {
    if (costs.empty()) return -1;
    auto count = [&](auto in_group) {
        return static_cast<int>(std::count_if(costs.begin(), costs.end(), in_group));
    };
    auto same = [](const MovingCost& c) { return c.same_kind; };
    auto open = [](const MovingCost& c) { return c.can_open; };
    auto any = [](const MovingCost&) { return true; };
    auto pick = [&](auto in_group, int n) {
        int left = Base::DrawIndex(random, n);
        for (size_t i = 0; i < costs.size(); ++i) {
            if (in_group(costs[i]) && left-- == 0) return static_cast<int>(i);
        }
        return -1;
    };
    if (const int n = count(same); n > 0) return pick(same, n);
    if (const int n = count(open); n > 0) return pick(open, n);
    return pick(any, static_cast<int>(costs.size()));
}

void GameSpider::CardTouch(Json& table, int touch_slot_id) {
    const LogicManager& rules = m_ctx.Logic();
    const SlotInfo* touch = m_Play.Find(touch_slot_id);
    if (touch == nullptr || touch->Empty()) return Refuse(table, Command::CARD_TOUCH);
    const std::vector<Card> run = touch->LinkCardData(rules);
    const bool whole_column = static_cast<int>(run.size()) == touch->Count();
    // BestCost keeps the first of equal values, so this random start decides between columns that
    // are equally good.
    const int start = m_ctx.Random().Range(0, 10);
    const int columns = m_Play.Count();
    std::vector<MoveCost> costs;
    for (size_t i = 0; i < run.size(); ++i) {
        for (int j = 0; j < 10; ++j) {
            const int index = (start + j) % 10;
            if (index >= columns) continue;
            const SlotInfo& column = m_Play[index];
            if (column.ID() == touch_slot_id) continue;
            const Card* t = column.Last();
            // An empty column takes any card, so each tail of the run becomes a candidate there,
            // worth 2.2 per card: 6.6 for three cards, 2.2 for one. A whole column is left out,
            // since it would only change places.
            if ((t == nullptr && whole_column) || !CheckAttachCard(t, &run[i])) continue;
            MoveCost cost;
            cost.slot_id = column.ID();
            cost.move_card = static_cast<int>(run.size() - i);
            cost.same_kind = t != nullptr && t->SameKind(run[i]);
            cost.made_count = t == nullptr ? cost.move_card : column.LinkCount(rules) + cost.move_card + 1;
            costs.push_back(cost);
        }
    }
    const int best = MoveCost::BestCost(costs);
    if (best < 0) {
        table["ret"] = 2;
        table["Command"] = static_cast<int>(Command::CARD_TOUCH);
        return;
    }
    const MoveCost& winner = costs[static_cast<size_t>(best)];
    std::vector<int> ids;
    for (size_t i = run.size() - static_cast<size_t>(winner.move_card); i < run.size(); ++i) ids.push_back(run[i].m_id);
    CardMove(table, winner.slot_id, touch_slot_id, ids);
}

// Runs are linked by the front end's rules, which are this game's own whenever it is the current
// game; the finders then read them without going through the front end.
bool GameSpider::ReadColumns() {
    const LogicManager& rules = m_ctx.Logic();
    if (rules.Game() == this)
        return m_columns.Read(m_Play, [this](const Card& a, const Card& b) { return GameSpider::CheckLinkCard(&a, &b); });
    return m_columns.Read(m_Play, [&rules](const Card& a, const Card& b) { return rules.CheckLinkCard(&a, &b); });
}

// Starts at random columns and takes the first move that passes, without weighing others. move is
// written only on success, so after false it still holds what an earlier step put there.
bool GameSpider::CanMovePlayCard(MovingCost& move) {
    const int n = m_Play.Count();
    if (n == 0) return false;
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const int touch_start = Base::DrawIndex(random, n);
    const int target_start = Base::DrawIndex(random, n);
    if (!ReadColumns()) return false;
    for (int a = 0, ti = touch_start; a < n; ++a, ti = ti + 1 == n ? 0 : ti + 1) {
        const SlotInfo& touch = m_Play[ti];
        if (touch.Empty()) continue;
        const int run_len = m_columns.Run(ti);
        const auto& tc = touch.m_Cards.m_data;
        // Index of the run's deepest card: six cards ending in a run of 4 give 2.
        const size_t run_base = tc.size() - static_cast<size_t>(run_len);
        const bool whole_column = run_len == touch.Count();
        bool found = false;
        m_columns.Visit(m_columns.Targets(tc, run_base, whole_column, ti), target_start, [&](int gi) {
            const Card* t = m_columns.Top(gi);
            if (t != nullptr) {
                const auto& gc = m_Play[gi].m_Cards.m_data;
                const Card& deepest = gc[gc.size() - static_cast<size_t>(m_columns.Run(gi))];
                // The target's run must start higher than the touched one. A run 9 8 7 takes 6 5
                // from 8 7 6 5, since 9 > 8; the way back is closed, as 8 > 9 fails. Without this
                // test the same cards could go to and fro.
                if (!(deepest.m_card_no > tc[run_base].m_card_no && deepest.SameKind(tc[run_base]))) return false;
            }
            for (size_t k = run_base; k < tc.size(); ++k) {
                if (!CheckAttachCard(t, &tc[k])) continue;
                move.touch_slot_id = touch.ID();
                move.target_slot_id = m_Play[gi].ID();
                move.selected_card_id.clear();
                for (size_t i = k; i < tc.size(); ++i) move.selected_card_id.push_back(tc[i].m_id);
                found = true;
                return true;
            }
            return false;
        });
        if (found) return true;
    }
    return false;
}

// Candidates are listed without their card ids; only the chosen one gets them.
bool GameSpider::CanMovePlayCard2(MovingCost& move) {
    const LogicManager& rules = m_ctx.Logic();
    const int n = m_Play.Count();
    if (n == 0) return false;
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const int touch_start = Base::DrawIndex(random, n);
    const int target_start = Base::DrawIndex(random, n);
    if (!ReadColumns()) return false;
    // Unlike CanMovePlayCard, this finder lists its moves, at most one for each pair of columns,
    // and leaves the choice to BestCost. Clearing keeps the list's memory for the next step.
    m_costs.clear();
    for (int a = 0, ti = touch_start; a < n; ++a, ti = ti + 1 == n ? 0 : ti + 1) {
        const SlotInfo& touch = m_Play[ti];
        if (touch.Empty()) continue;
        const auto& tc = touch.m_Cards.m_data;
        const int run_len = m_columns.Run(ti);
        const size_t run_base = tc.size() - static_cast<size_t>(run_len);
        const bool whole_column = run_len == touch.Count();
        const int count = touch.Count();
        int open = -1;    // counted once a move needs it
        int attach = -1;  // likewise
        m_columns.Visit(m_columns.Targets(tc, run_base, whole_column, ti), target_start, [&](int gi) {
            const Card* t = m_columns.Top(gi);
            for (int k = 0; k < run_len; ++k) {
                const Card& card = tc[run_base + static_cast<size_t>(k)];
                if (!CheckAttachCard(t, &card)) continue;
                const bool same_kind = t != nullptr && t->SameKind(card);
                if (open < 0) open = touch.OpenCount();
                // True when the move takes exactly the face-up cards and others lie beneath: 2
                // moved, 2 open, 5 in the column.
                const bool can_open = (run_len - k == open) && open < count;
                // Length of the suit run after the move. A run of 3 that sends 2 cards onto a
                // same-suit run of 2 makes 4 and passes below; onto a single card it makes 3,
                // which is no gain.
                const int made_count = run_len - k + (same_kind ? m_columns.Run(gi) : 0);
                bool passes = false;
                if (t == nullptr) {
                    // An empty column is spent only on the full run or on uncovering a card.
                    passes = k == 0 || can_open;
                } else if (can_open || made_count > run_len) {
                    passes = true;
                } else if (k == 0) {
                    // Reached only by a full run going to another suit, since a same-suit target
                    // would already have lengthened it. With attach at 3, a run of 4 passes and a
                    // run of 3 does not.
                    if (attach < 0) attach = touch.AttachCount(rules);
                    passes = run_len >= attach + 1;
                }
                if (!passes) continue;
                MovingCost& cost = m_costs.emplace_back();
                cost.touch_slot_id = touch.ID();
                cost.target_slot_id = m_Play[gi].ID();
                cost.same_kind = same_kind;
                cost.made_count = made_count;
                cost.can_open = can_open;
                cost.card_index = static_cast<int>(run_base) + k;
                break;
            }
            return false;
        });
    }
    const int best = MovingCost::BestCost(m_costs, random);
    if (best < 0) return false;
    move = m_costs[static_cast<size_t>(best)];
    const auto& tc = m_Play.Find(move.touch_slot_id)->m_Cards.m_data;
    move.selected_card_id.clear();
    for (size_t i = static_cast<size_t>(move.card_index); i < tc.size(); ++i) move.selected_card_id.push_back(tc[i].m_id);
    return true;
}

void GameSpider::AIRun(Json& table) { AIStep(&table); }

GameSpider::StepOutcome GameSpider::AIStep(Json* table) {
    MovingCost& move = m_ai_move;
    const bool found = m_game_mode == GAME_MODE::SPIDER_ONE_EASY ? CanMovePlayCard(move) : CanMovePlayCard2(move);
    // The counter holds the moves since the last completed run, opened card or deal. From 0, forty
    // moves go through; the next step deals, or gives up with ret 10 when the stock is empty, even
    // if a move was found. This keeps the player from moving cards about forever.
    if (found && m_ai_card_move_count < AI_MOVES_WITHOUT_PROGRESS) {
        ++m_ai_card_move_count;
        const StepOutcome outcome = MoveStep(table, move.target_slot_id, move.touch_slot_id, move.selected_card_id);
        if (outcome.made || outcome.opened) m_ai_card_move_count = 0;
        return outcome;
    }
    if (m_Deck.CardCount() == 0) {
        if (table) {
            (*table)["ret"] = 10;
            (*table)["Command"] = static_cast<int>(Command::CARD_MOVE);
        }
        StepOutcome stuck;
        stuck.ret = 10;
        return stuck;
    }
    const StepOutcome outcome = DealStep(table);
    // Set back even when the deal was refused, which lets moves be tried again afterwards.
    m_ai_card_move_count = 0;
    return outcome;
}

// The seed goes only into the deal; the finders draw from m_ctx.Unseeded(), so tries of one seed
// can end differently. The win counters and m_move_count are not cleared, which lets
// PlayDifficulty keep one record over many tries.
bool GameSpider::Play(int seed, ResultInfo& result) {
    Init(seed, 0);
    result.m_evnet.clear();
    result.m_card.clear();
    for (const SlotInfo& column : m_Play.m_slots) {
        if (const Card* top = column.Last()) result.m_card += top->Info();
        result.m_card += ' ';
    }
    for (int step = 0; step < SIM_MAX_STEPS; ++step) {
        const StepOutcome outcome = AIStep(nullptr);
        // Other refusals do not end the game; they use up one of the SIM_MAX_STEPS steps.
        if (outcome.ret == 10) return false;
        // An answer without "MoveCount" (a refusal) reads as 0.
        const int move_count = outcome.ret == 0 ? m_move_total : 0;
        if (outcome.made) result.m_evnet.push_back(std::string(1, 'M').append(std::to_string(move_count)));
        if (outcome.dealt) result.m_evnet.push_back(std::string(1, 'D').append(std::to_string(move_count)));
        // Runs leave 13 cards at a time, so of 104 cards five runs leave 39 and six leave 26: it
        // takes the sixth run to get to 29 or fewer.
        const bool four_suit_win = m_game_mode == GAME_MODE::SPIDER_FOUR_HARD &&
                                   m_Play.CardCount() <= FOUR_SUIT_WIN_CARDS && m_Deck.CardCount() == 0;
        if (outcome.cleared || four_suit_win) {
            result.m_move_count = move_count;
            return true;
        }
    }
    return false;
}

std::string GameSpider::ResultInfo::Description() const {
    // m_card ends in a space, and that space, not a tab, parts it from m_try.
    return std::to_string(m_seed) + "\t" + std::to_string(m_move_count) + "\t" + m_card + std::to_string(m_try) + "\t" +
           std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

std::string GameSpider::ResultInfo::DescriptionWinRate() const {
    return std::to_string(m_seed) + "\t" + std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

}  // namespace PJ::Logic
