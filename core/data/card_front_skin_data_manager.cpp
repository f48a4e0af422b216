/*
 * Reads card-front skin rows into typed objects and files them by id. ParseItem logs an id that
 * the list refuses, and UnInit drops the rows before the base class shuts down.
 */
#include "core/data/card_front_skin_data_manager.h"

namespace Client::Data::Definition {

CardFrontSkinDataImpl::CardFrontSkinDataImpl(const DefinitionRowReader& row) {
    card_front_skin_id_ = row.GetInt("card_front_skin_id");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    price_ = PriceData(row.GetEnum<PriceType>("price_type"), row.GetInt("price"));
    // The column is spelled atlas_path while the member is altas_path_; the string must match the
    // table.
    altas_path_ = row.GetString("atlas_path");
    skin_prefix_ = row.GetString("skin_prefix");
    thumbnail_card_id_ = row.GetInt("thumbnail_card_id");
}

void CardFrontSkinDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void CardFrontSkinDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<CardFrontSkinDataImpl>(row);
    const int id = data->cardFrontSkinID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("card_front_skin_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
