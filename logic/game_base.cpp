#include "logic/game_base.h"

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

}  // namespace PJ::Logic
