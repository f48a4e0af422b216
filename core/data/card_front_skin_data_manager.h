/*
 * Keeps the card-front skin table in memory for lookup by position or by id. A front skin names an
 * atlas and a prefix rather than single pictures: the prefix is put into the name formats of a
 * CardData row to find that card's pictures in the atlas. The final row subclass fills the fields,
 * and the manager implementation serves its interface from one row list.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/price_data.h"
#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

class CardFrontSkinData {
public:
    int cardFrontSkinID() const { return card_front_skin_id_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const PriceData& price() const { return price_; }
    const std::string& altasPath() const { return altas_path_; }
    const std::string& skinPrefix() const { return skin_prefix_; }
    // Refers to a card_id of the card table; ContentValidator reports a value that has no card
    // row.
    int thumbnailCardID() const { return thumbnail_card_id_; }

protected:
    int card_front_skin_id_ = 0;
    std::string name_;
    std::string description_;
    PriceData price_;
    std::string altas_path_;
    // Replaces {0} in the card name formats. ContentValidator reports an empty prefix.
    std::string skin_prefix_;
    int thumbnail_card_id_ = 0;
};

class CardFrontSkinDataImpl final : public CardFrontSkinData {
public:
    // Schema names as written in the XML, so the path appears as atlas_path here. Eight names fill
    // seven fields because the two price columns share one PriceData.
    static constexpr std::array<std::string_view, 8> kAttributes{
        "card_front_skin_id", "name", "description", "price_type", "price", "atlas_path", "skin_prefix", "thumbnail_card_id"};
    explicit CardFrontSkinDataImpl(const DefinitionRowReader& row);
};

class CardFrontSkinDataManager {
public:
    virtual ~CardFrontSkinDataManager() = default;
    virtual int GetCountOfCardFrontSkinData() const = 0;
    // Row order matters at index 0: ContentValidator wants the first front skin to be free.
    virtual const CardFrontSkinData* GetCardFrontSkinDataByIndex(int index) const = 0;
    virtual const CardFrontSkinData* GetCardFrontSkinDataByCardFrontSkinID(int card_front_skin_id) const = 0;
    virtual bool IsInvalidCardFrontSkinID(int card_front_skin_id) const = 0;
};

class CardFrontSkinDataManagerImpl final : public DefinitionData<CardFrontSkinDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::CardFrontSkin; }
    std::span<const std::string_view> attributeNames() const override { return CardFrontSkinDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfCardFrontSkinData() const override { return rows_.count(); }
    const CardFrontSkinData* GetCardFrontSkinDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const CardFrontSkinData* GetCardFrontSkinDataByCardFrontSkinID(int card_front_skin_id) const override { return rows_.ByKey(card_front_skin_id); }
    bool IsInvalidCardFrontSkinID(int card_front_skin_id) const override { return !rows_.Contains(card_front_skin_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Holds the rows that ParseItem adds; UnInit empties it.
    DefinitionRowList<CardFrontSkinDataImpl> rows_;
};

}  // namespace Client::Data::Definition
