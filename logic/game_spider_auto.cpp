// Tap-to-move, the auto player and one simulated game.
#include <algorithm>

#include "core/util/json_wrapper.h"
#include "logic/engine_context.h"
#include "logic/game_spider.h"
#include "logic/logic_manager.h"

namespace PJ::Logic {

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

int GameSpider::MovingCost::BestCost(const std::vector<MovingCost>& costs, Base::UnseededRandom& random) {
    std::vector<int> pick;
    for (size_t i = 0; i < costs.size(); ++i) {
        if (costs[i].same_kind) pick.push_back(static_cast<int>(i));
    }
    if (pick.empty()) {
        for (size_t i = 0; i < costs.size(); ++i) {
            if (costs[i].can_open) pick.push_back(static_cast<int>(i));
        }
    }
    if (pick.empty()) {
        for (size_t i = 0; i < costs.size(); ++i) pick.push_back(static_cast<int>(i));
    }
    if (pick.empty()) return -1;
    return pick[static_cast<size_t>(Base::DrawIndex(random, static_cast<int>(pick.size())))];
}

void GameSpider::CardTouch(Json& table, int touch_slot_id) {
    const LogicManager& rules = m_ctx.Logic();
    const SlotInfo* touch = m_Play.Find(touch_slot_id);
    if (touch == nullptr || touch->Empty()) return Refuse(table, Command::CARD_TOUCH);
    const std::vector<Card> run = touch->LinkCardData(rules);
    const bool whole_column = static_cast<int>(run.size()) == touch->Count();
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

bool GameSpider::CanMovePlayCard(MovingCost& move) {
    const LogicManager& rules = m_ctx.Logic();
    const int n = m_Play.Count();
    if (n == 0) return false;
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const int touch_start = Base::DrawIndex(random, n);
    const int target_start = Base::DrawIndex(random, n);
    for (int a = 0; a < n; ++a) {
        const SlotInfo& touch = m_Play[(touch_start + a) % n];
        if (touch.Empty()) continue;
        const int run_len = touch.m_Cards.LinkRunLength(rules);
        const auto& tc = touch.m_Cards.m_data;
        const size_t run_base = tc.size() - static_cast<size_t>(run_len);
        const bool whole_column = run_len == touch.Count();
        for (int b = 0; b < n; ++b) {
            const int gi = (target_start + b) % n;
            const SlotInfo& target = m_Play[gi];
            if (&target == &touch || (target.Empty() && whole_column)) continue;
            const Card* t = target.Last();
            if (t != nullptr) {
                const int target_run = target.m_Cards.LinkRunLength(rules);
                const Card& deepest = target.m_Cards.m_data[target.m_Cards.m_data.size() - static_cast<size_t>(target_run)];
                if (!(deepest.m_card_no > tc[run_base].m_card_no && deepest.SameKind(tc[run_base]))) continue;
            }
            for (size_t k = run_base; k < tc.size(); ++k) {
                if (!CheckAttachCard(t, &tc[k])) continue;
                move.touch_slot_id = touch.ID();
                move.target_slot_id = target.ID();
                move.selected_card_id.clear();
                for (size_t i = k; i < tc.size(); ++i) move.selected_card_id.push_back(tc[i].m_id);
                return true;
            }
        }
    }
    return false;
}

bool GameSpider::CanMovePlayCard2(MovingCost& move) {
    const LogicManager& rules = m_ctx.Logic();
    const int n = m_Play.Count();
    if (n == 0) return false;
    Base::UnseededRandom& random = m_ctx.Unseeded();
    const int touch_start = Base::DrawIndex(random, n);
    const int target_start = Base::DrawIndex(random, n);
    std::vector<MovingCost> costs;
    for (int a = 0; a < n; ++a) {
        const SlotInfo& touch = m_Play[(touch_start + a) % n];
        if (touch.Empty()) continue;
        const auto& tc = touch.m_Cards.m_data;
        const int run_len = touch.m_Cards.LinkRunLength(rules);
        const size_t run_base = tc.size() - static_cast<size_t>(run_len);
        const bool whole_column = run_len == touch.Count();
        const int open = touch.OpenCount();
        const int count = touch.Count();
        const int attach = touch.AttachCount(rules);
        for (int b = 0; b < n; ++b) {
            const SlotInfo& target = m_Play[(target_start + b) % n];
            if (&target == &touch || (target.Empty() && whole_column)) continue;
            const Card* t = target.Last();
            for (int k = 0; k < run_len; ++k) {
                const Card& card = tc[run_base + static_cast<size_t>(k)];
                if (!CheckAttachCard(t, &card)) continue;
                MovingCost cost;
                cost.same_kind = t != nullptr && t->SameKind(card);
                cost.can_open = (run_len - k == open) && open < count;
                cost.made_count = run_len - k + (cost.same_kind ? target.m_Cards.LinkRunLength(rules) : 0);
                const bool passes = t == nullptr
                                        ? (k == 0 || cost.can_open)
                                        : (cost.can_open || (k == 0 && run_len >= attach + 1) || cost.made_count > run_len);
                if (!passes) continue;
                cost.touch_slot_id = touch.ID();
                cost.target_slot_id = target.ID();
                for (size_t i = run_base + static_cast<size_t>(k); i < tc.size(); ++i) cost.selected_card_id.push_back(tc[i].m_id);
                costs.push_back(std::move(cost));
                break;
            }
        }
    }
    const int best = MovingCost::BestCost(costs, random);
    if (best < 0) return false;
    move = std::move(costs[static_cast<size_t>(best)]);
    return true;
}

void GameSpider::AIRun(Json& table) {
    MovingCost move;
    const bool found = m_game_mode == GAME_MODE::SPIDER_ONE_EASY ? CanMovePlayCard(move) : CanMovePlayCard2(move);
    if (found && m_ai_card_move_count < AI_MOVES_WITHOUT_PROGRESS) {
        ++m_ai_card_move_count;
        CardMove(table, move.target_slot_id, move.touch_slot_id, move.selected_card_id);
        const Json* made = JsonWrapper::GetArray(table, "MadeCard");
        const Json* opened = JsonWrapper::GetArray(table, "OpenCard");
        if ((made != nullptr && !made->empty()) || (opened != nullptr && !opened->empty())) m_ai_card_move_count = 0;
        return;
    }
    if (m_Deck.CardCount() == 0) {
        table["ret"] = 10;
        table["Command"] = static_cast<int>(Command::CARD_MOVE);
        return;
    }
    DeckOpen(table, 0);
    m_ai_card_move_count = 0;
}

bool GameSpider::Play(int seed, ResultInfo& result) {
    Init(seed, 0);
    result.m_evnet.clear();
    result.m_card.clear();
    for (const SlotInfo& column : m_Play.m_slots) {
        if (const Card* top = column.Last()) result.m_card += top->Info();
        result.m_card += ' ';
    }
    Json table;
    for (int step = 0; step < SIM_MAX_STEPS; ++step) {
        table = Json::object();
        AIRun(table);
        const int ret = JsonWrapper::GetInt(table, "ret", -1);
        if (ret == 10) return false;
        const int move_count = JsonWrapper::GetInt(table, "MoveCount", 0);
        if (const Json* made = JsonWrapper::GetArray(table, "MadeCard"); made != nullptr && !made->empty())
            result.m_evnet.push_back(std::string(1, 'M').append(std::to_string(move_count)));
        if (JsonWrapper::HasKey(table, "DeckCard")) result.m_evnet.push_back(std::string(1, 'D').append(std::to_string(move_count)));
        const bool cleared = JsonWrapper::HasKey(JsonWrapper::GetObject(table, "GameClear"), "Success");
        const bool four_suit_win = m_game_mode == GAME_MODE::SPIDER_FOUR_HARD &&
                                   m_Play.CardCount() <= FOUR_SUIT_WIN_CARDS && m_Deck.CardCount() == 0;
        if (cleared || four_suit_win) {
            result.m_move_count = move_count;
            return true;
        }
    }
    return false;
}

std::string GameSpider::ResultInfo::Description() const {
    return std::to_string(m_seed) + "\t" + std::to_string(m_move_count) + "\t" + m_card + std::to_string(m_try) + "\t" +
           std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

std::string GameSpider::ResultInfo::DescriptionWinRate() const {
    return std::to_string(m_seed) + "\t" + std::to_string(m_success) + "\t" + std::to_string(m_fail);
}

}  // namespace PJ::Logic
