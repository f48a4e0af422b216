/*
 * Reads one card-animation table row into a typed object and files it in the manager's list under
 * its id. ParseItem builds the object through the row constructor and logs an id that the list
 * refuses, while UnInit empties the list before the base class shuts down.
 */
#include "core/data/card_animation_data_manager.h"

namespace Client::Data::Definition {

CardAnimationDataImpl::CardAnimationDataImpl(const DefinitionRowReader& row) {
    card_animation_id_ = row.GetInt("card_animation_id");
    game_type_ = row.GetEnum<GameType>("game_type");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    // Two columns, price_type and price, feed this single field.
    price_ = PriceData(row.GetEnum<PriceType>("price_type"), row.GetInt("price"));
    bundle_count_ = row.GetInt("bundle_count");
    ani_delay_ = row.GetFloat("ani_delay");
    fade_start_time_ = row.GetFloat("fade_start_time");
    fade_time_ = row.GetFloat("fade_time");
    finish_time_ = row.GetFloat("finish_time");
    atlas_path_ = row.GetString("atlas_path");
    thumbnail_name_ = row.GetString("thumbnail_name");
    card_animation_path_ = row.GetString("card_animation_path");
}

void CardAnimationDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void CardAnimationDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<CardAnimationDataImpl>(row);
    // The id is copied out first because the next line moves the object away, leaving data null.
    const int id = data->cardAnimationID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("card_animation_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
