/*
 * Reads card-back skin rows into typed objects and files them by id. ParseItem logs an id that the
 * list refuses, and UnInit drops the rows before the base class shuts down.
 */
#include "core/data/card_back_skin_data_manager.h"

namespace Client::Data::Definition {

CardBackSkinDataImpl::CardBackSkinDataImpl(const DefinitionRowReader& row) {
    card_back_skin_id_ = row.GetInt("card_back_skin_id");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
    price_ = PriceData(row.GetEnum<PriceType>("price_type"), row.GetInt("price"));
    atlas_path_ = row.GetString("atlas_path");
    skin_name_ = row.GetString("skin_name");
    skin_bg_name_ = row.GetString("skin_bg_name");
}

void CardBackSkinDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void CardBackSkinDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<CardBackSkinDataImpl>(row);
    // Taken before the move below, after which data no longer points to the row.
    const int id = data->cardBackSkinID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("card_back_skin_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
