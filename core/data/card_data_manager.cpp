/*
 * Loads the card faces and finds them by suit and rank. ParseItem files each row under its
 * card_id, and the two searches then walk the rows in list order, comparing suit and rank instead
 * of using the id key.
 */
#include "core/data/card_data_manager.h"

namespace Client::Data::Definition {

CardDataImpl::CardDataImpl(const DefinitionRowReader& row) {
    card_id_ = row.GetInt("card_id");
    card_type_ = row.GetEnum<CardType>("card_type");
    // The column is called card_number although the field and its enum say number type.
    card_number_type_ = row.GetEnum<CardNumberType>("card_number");
    main_icon_name_ = row.GetString("main_icon_name");
    type_icon_name_ = row.GetString("type_icon_name");
    number_icon_name_ = row.GetString("number_icon_name");
    bg_skin_name_ = row.GetString("bg_skin_name");
}

void CardDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void CardDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<CardDataImpl>(row);
    const int id = data->cardID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("card_id", std::to_string(id));
}

int CardDataManagerImpl::GetCardIDByTypeAndNumber(CardType card_type, CardNumberType card_number_type) const {
    for (const auto& row : rows_.rows()) {
        if (row->cardType() == card_type && row->cardNumberType() == card_number_type) return row->cardID();
    }
    // Zero serves as the no-match answer, so a real card must not use id 0; ContentValidator
    // demands ids from 1 to 52.
    return 0;
}

std::vector<int> CardDataManagerImpl::GetCardIDListByOtherColorTypeAndNumber(CardType card_type,
                                                                           CardNumberType card_number_type) const {
    std::vector<int> ids;
    for (const auto& row : rows_.rows()) {
        // The rank must be equal, and the wanted suit goes to IsOtherColor as the first argument,
        // the row's suit as the second.
        if (row->cardNumberType() == card_number_type && ExtendMethod::IsOtherColor(card_type, row->cardType())) {
            ids.push_back(row->cardID());
        }
    }
    return ids;
}

}  // namespace Client::Data::Definition
