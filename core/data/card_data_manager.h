/*
 * Keeps the table of card faces and answers lookups by position, id, or suit and rank. A row
 * stores its suit, rank and four picture-name formats but no atlas path; the atlas and the prefix
 * come from a front skin, so the same card rows serve each front skin. Users go through the
 * abstract manager, whose implementation keeps the rows in one list.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"

namespace Client::Data::Definition {

// One card face: suit, rank and the name formats ("{0}" takes the front skin's prefix) of its pictures.
class CardData {
public:
    int cardID() const { return card_id_; }
    CardType cardType() const { return card_type_; }
    CardNumberType cardNumberType() const { return card_number_type_; }
    const std::string& mainIconName() const { return main_icon_name_; }
    const std::string& typeIconName() const { return type_icon_name_; }
    const std::string& numberIconName() const { return number_icon_name_; }
    const std::string& bgSkinName() const { return bg_skin_name_; }

protected:
    int card_id_ = 0;
    // Spade and Num_1 are only starting values; the row constructor assigns both fields from the
    // table.
    CardType card_type_ = CardType::Spade;
    CardNumberType card_number_type_ = CardNumberType::Num_1;
    // ContentValidator requires exactly one {0} and no other brace in this format and the next
    // three. With prefix "a_", the format "{0}x" becomes "a_x".
    std::string main_icon_name_;
    std::string type_icon_name_;
    std::string number_icon_name_;
    std::string bg_skin_name_;
};

class CardDataImpl final : public CardData {
public:
    // Schema of the table, checked against the XML attributes by ContentValidator. A column added
    // to the constructor needs its name here and a larger array size.
    static constexpr std::array<std::string_view, 7> kAttributes{
        "card_id", "card_type", "card_number", "main_icon_name", "type_icon_name", "number_icon_name", "bg_skin_name"};
    explicit CardDataImpl(const DefinitionRowReader& row);
};

class CardDataManager {
public:
    virtual ~CardDataManager() = default;
    virtual int GetCountOfCardData() const = 0;
    virtual const CardData* GetCardDataByIndex(int index) const = 0;
    virtual const CardData* GetCardDataByCardID(int card_id) const = 0;
    // Id of the first row in file order with that suit and rank; 0 when none.
    virtual int GetCardIDByTypeAndNumber(CardType card_type, CardNumberType card_number_type) const = 0;
    // Returns a fresh vector in row order, empty when nothing matches, so the caller may change it
    // freely.
    virtual std::vector<int> GetCardIDListByOtherColorTypeAndNumber(CardType card_type,
                                                                    CardNumberType card_number_type) const = 0;
    // True for an id with no row; CheckThemes uses it to test a front skin's thumbnail card.
    virtual bool IsInvalidCardID(int card_id) const = 0;
};

class CardDataManagerImpl final : public DefinitionData<CardDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::Card; }
    std::span<const std::string_view> attributeNames() const override { return CardDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfCardData() const override { return rows_.count(); }
    const CardData* GetCardDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const CardData* GetCardDataByCardID(int card_id) const override { return rows_.ByKey(card_id); }
    int GetCardIDByTypeAndNumber(CardType card_type, CardNumberType card_number_type) const override;
    std::vector<int> GetCardIDListByOtherColorTypeAndNumber(CardType card_type,
                                                            CardNumberType card_number_type) const override;
    bool IsInvalidCardID(int card_id) const override { return !rows_.Contains(card_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Keyed by card_id only, which is why the suit and rank searches have to scan the rows.
    DefinitionRowList<CardDataImpl> rows_;
};

}  // namespace Client::Data::Definition
