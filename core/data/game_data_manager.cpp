/*
 * Reads rows of the game table, each linking a game id and type to its slot groups, and stores
 * them by game_id until UnInit clears them.
 */
#include "core/data/game_data_manager.h"

namespace Client::Data::Definition {

GameDataImpl::GameDataImpl(const DefinitionRowReader& row) {
    game_id_ = row.GetInt("game_id");
    game_type_ = row.GetEnum<GameType>("game_type");
    deck_slot_group_id_ = row.GetInt("deck_slot_group_id");
    play_slot_group_id_ = row.GetInt("play_slot_group_id");
    trash_slot_group_id_ = row.GetInt("trash_slot_group_id");
    free_slot_group_id_ = row.GetInt("free_slot_group_id");
    slot_id_ = row.GetInt("slot_id");
}

// Pointers returned by the lookups dangle after this call.
void GameDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void GameDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<GameDataImpl>(row);
    const int id = data->gameID();
    // A row with a repeated game_id is logged but not discarded: it stays reachable by index,
    // while lookup by id keeps giving the earlier row.
    if (!rows_.Add(std::move(data), id)) LogDuplicate("game_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
