#include "logic/game_base.h"

#include "logic/engine_context.h"
#include "logic/game_blitz.h"
#include "logic/game_freecell.h"
#include "logic/game_klonedike.h"
#include "logic/game_nines.h"
#include "logic/game_spider.h"
#include "logic/game_spider2.h"

namespace PJ::Logic {

GameBase::GameBase(EngineContext& ctx, GAME_KIND kind, GAME_MODE mode, int stage, int start_score)
    : m_ctx(ctx), m_game_kind(kind), m_game_mode(mode), m_score_total(start_score), m_stage(stage) {}

std::unique_ptr<GameBase> GameBase::NEW(EngineContext& ctx, GAME_KIND game_kind, GAME_MODE game_mode, int stage) {
    switch (game_kind) {
        case GAME_KIND::SPIDER:
            if (!GameSpider::PlaysMode(game_mode)) return nullptr;
            return std::make_unique<GameSpider>(ctx, game_mode, stage);
        case GAME_KIND::SPIDER2:
            if (!GameSpider2::PlaysMode(game_mode)) return nullptr;
            return std::make_unique<GameSpider2>(ctx, game_mode, stage);
        case GAME_KIND::KLONDIKE:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameKlonedike>(ctx, game_mode, stage);
        case GAME_KIND::FREECELL:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameFreecell>(ctx, game_mode, stage);
        case GAME_KIND::BLITZ:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameBlitz>(ctx, game_mode, stage);
        case GAME_KIND::NINES:
            if (!VariantGame::KnownMode(game_mode)) return nullptr;
            return std::make_unique<GameNines>(ctx, game_mode, stage);
        default:
            return nullptr;
    }
}

void GameBase::MoveCardTable(Json& table, int target_slot_id, int touch_slot_id, const std::vector<Card>& selected_cards) {
    Json cards = Json::array();
    for (const Card& c : selected_cards) cards.push_back(c.DataHash());
    table["Cards"] = std::move(cards);
    table["TargetSlotID"] = target_slot_id;
    table["TouchSlotID"] = touch_slot_id;
}

SlotInfo* GameBase::FindSlot(int slot_id) {
    return const_cast<SlotInfo*>(static_cast<const GameBase*>(this)->FindSlot(slot_id));
}

const SlotInfo* GameBase::FindSlot(int slot_id) const {
    if (const SlotInfo* s = m_Play.Find(slot_id)) return s;
    if (const SlotInfo* s = m_Deck.Find(slot_id)) return s;
    if (const SlotInfo* s = m_Trash.Find(slot_id)) return s;
    return m_Free.Find(slot_id);
}

void GameBase::ToInfo(Json& table) const {
    m_Trash.DataHash(table);
    m_Play.DataHash(table);
    m_Deck.DataHash(table);
    m_Free.DataHash(table);
    Json info = Json::object();
    info["Kind"] = static_cast<int>(m_game_kind);
    info["Mode"] = static_cast<int>(m_game_mode);
    info["Stage"] = m_stage;
    info["Score"] = m_score_total;
    info["Move"] = m_move_total;
    info["Seed"] = m_init_seed;
    table["Info"] = std::move(info);
}

bool GameBase::IsCompletedRun(const std::vector<Card>& cards, int length) {
    const size_t n = cards.size();
    if (length <= 0 || n < static_cast<size_t>(length)) return false;
    const Card& top = cards.back();
    if (top.m_card_no != 1) return false;
    for (int i = 0; i < length; ++i) {
        const Card& c = cards[n - 1 - static_cast<size_t>(i)];
        if (!c.m_isCardFront || c.m_card_no != i + 1 || c.m_card_kind != top.m_card_kind) return false;
    }
    return true;
}

void GameBase::MoveCompletedRuns(Json& table, int run_length) {
    Json made = Json::array();
    for (SlotInfo& column : m_Play.m_slots) {
        if (!CheckMadeCard(column.m_Cards.m_data)) continue;
        const int foundation = m_Trash.FirstEmpty();
        if (foundation < 0) {
            m_ctx.Log().Error("logic", "completed run on column " + std::to_string(column.ID()) +
                                           " has no empty foundation; left in place");
            continue;
        }
        auto& cards = column.m_Cards.m_data;
        std::vector<Card> run;
        Json trash_cards = Json::array();
        for (int order = 0; order < run_length; ++order) {
            run.push_back(cards.back());
            cards.pop_back();
            Json c = run.back().DataHash();
            c["Order"] = order;
            trash_cards.push_back(std::move(c));
        }
        const int trash_id = m_Trash.AddCards(foundation, run);
        Json e = Json::object();
        e["PlaySlotID"] = column.ID();
        e["TrashCard"] = std::move(trash_cards);
        e["TrashSlotID"] = trash_id;
        made.push_back(std::move(e));
    }
    if (!made.empty()) m_score += 100;
    table["MadeCard"] = std::move(made);
}

}  // namespace PJ::Logic
