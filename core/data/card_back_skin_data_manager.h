/*
 * Keeps the card-back skin table in memory for lookup by position or by id. A row holds plain text
 * and numbers filled once by its final subclass; its two sprites are fetched from one shared atlas
 * through RowResources when asked for. Users work with the abstract manager, and the
 * implementation answers from a single row list.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/price_data.h"
#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"
#include "core/data/row_resources.h"

namespace Client::Data::Definition {

class CardBackSkinData {
public:
    int cardBackSkinID() const { return card_back_skin_id_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const PriceData& price() const { return price_; }
    const std::string& atlasPath() const { return atlas_path_; }
    const std::string& skinName() const { return skin_name_; }
    const std::string& skinBgName() const { return skin_bg_name_; }
    // Pictures skinName and skinBgName of the atlas at atlasPath.
    std::optional<engine::Sprite> skinSprite() const { return RowResources::AtlasPicture(atlas_path_, skin_name_); }
    // Uses the same atlas as skinSprite and differs only in the picture name, so both pictures
    // must be packed in the atlas at atlasPath; ContentValidator checks the two names against it.
    std::optional<engine::Sprite> skinBgSprite() const { return RowResources::AtlasPicture(atlas_path_, skin_bg_name_); }

protected:
    int card_back_skin_id_ = 0;
    std::string name_;
    std::string description_;
    PriceData price_;
    std::string atlas_path_;
    std::string skin_name_;
    std::string skin_bg_name_;
};

class CardBackSkinDataImpl final : public CardBackSkinData {
public:
    // Must list each column the constructor reads, because ContentValidator treats other
    // attributes as outside the schema. Eight names fill seven fields, as price_type and price
    // merge into one PriceData.
    static constexpr std::array<std::string_view, 8> kAttributes{
        "card_back_skin_id", "name", "description", "price_type", "price", "atlas_path", "skin_name", "skin_bg_name"};
    explicit CardBackSkinDataImpl(const DefinitionRowReader& row);
};

class CardBackSkinDataManager {
public:
    virtual ~CardBackSkinDataManager() = default;
    virtual int GetCountOfCardBackSkinData() const = 0;
    virtual const CardBackSkinData* GetCardBackSkinDataByIndex(int index) const = 0;
    virtual const CardBackSkinData* GetCardBackSkinDataByCardBackSkinID(int card_back_skin_id) const = 0;
    // True when the id is missing from the table, so callers test for failure, not for success.
    virtual bool IsInvalidCardBackSkinID(int card_back_skin_id) const = 0;
};

class CardBackSkinDataManagerImpl final : public DefinitionData<CardBackSkinDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::CardBackSkin; }
    std::span<const std::string_view> attributeNames() const override { return CardBackSkinDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfCardBackSkinData() const override { return rows_.count(); }
    const CardBackSkinData* GetCardBackSkinDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const CardBackSkinData* GetCardBackSkinDataByCardBackSkinID(int card_back_skin_id) const override { return rows_.ByKey(card_back_skin_id); }
    bool IsInvalidCardBackSkinID(int card_back_skin_id) const override { return !rows_.Contains(card_back_skin_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Filled by ParseItem and emptied by UnInit; the lookups and both count methods read it.
    DefinitionRowList<CardBackSkinDataImpl> rows_;
};

}  // namespace Client::Data::Definition
