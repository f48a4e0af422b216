/*
 * Turns a row of the skin table into an object and files it under its id. The constructor reads
 * the cells by column name, ParseItem stores the result, and UnInit drops all rows.
 */
#include "core/data/game_bg_skin_data_manager.h"

namespace Client::Data::Definition {

GameBgSkinDataImpl::GameBgSkinDataImpl(const DefinitionRowReader& row) {
    game_bg_skin_id_ = row.GetInt("game_bg_skin_id");
    game_bg_skin_type_ = row.GetEnum<GameBgSkinType>("game_bg_skin_type");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    // Two columns become one price: the kind from price_type and the amount from price.
    price_ = PriceData(row.GetEnum<PriceType>("price_type"), row.GetInt("price"));
    atlas_path_ = row.GetString("atlas_path");
    bg_thumbnail_name_ = row.GetString("thumbnail_name");
    bg_skin_path_ = row.GetString("bg_skin_path");
    topbar_skin_path_ = row.GetString("topbar_skin_path");
    top_bg_color_ = ExtendMethod::ToColor(row.Get("top_bg_color"));
    arrow_color_ = ExtendMethod::ToColor(row.Get("arrow_color"));
}

// Destroys the rows, so pointers obtained from the lookups must not be used afterwards.
void GameBgSkinDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void GameBgSkinDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<GameBgSkinDataImpl>(row);
    // The id is copied out first because data is null once it has been moved into Add.
    const int id = data->gameBgSkinID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("game_bg_skin_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
