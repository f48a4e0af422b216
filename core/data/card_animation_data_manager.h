/*
 * Keeps the card-animation table in memory and answers lookups by position or by id. The base row
 * class exposes read-only getters, its final subclass fills the protected fields from a row
 * reader, and the manager implementation serves the abstract manager interface from one row list.
 * Sprites and templates are not stored in a row: they are asked of RowResources by path at each
 * call.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/price_data.h"
#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"
#include "core/data/row_resources.h"

namespace Client::Data::Definition {

class CardAnimationData {
public:
    int cardAnimationID() const { return card_animation_id_; }
    GameType gameType() const { return game_type_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const PriceData& price() const { return price_; }
    int bundleCount() const { return bundle_count_; }
    float aniDelay() const { return ani_delay_; }
    float fadeStartTime() const { return fade_start_time_; }
    float fadeTime() const { return fade_time_; }
    float finishTime() const { return finish_time_; }
    const std::string& atlasPath() const { return atlas_path_; }
    const std::string& thumbnailName() const { return thumbnail_name_; }
    const std::string& cardAnimationPath() const { return card_animation_path_; }
    // Picture thumbnailName of the atlas at atlasPath; the win animation's template.
    std::optional<engine::Sprite> thumbnailSprite() const { return RowResources::AtlasPicture(atlas_path_, thumbnail_name_); }
    std::shared_ptr<const engine::ObjectTemplate> cardAnimationTemplate() const {
        return RowResources::Template(card_animation_path_);
    }

protected:
    // The fields are protected so that the derived constructor can fill them; with no setters, a
    // row stays fixed for outside callers.
    int card_animation_id_ = 0;
    GameType game_type_ = GameType{};
    std::string name_;
    std::string description_;
    PriceData price_;
    // ContentValidator accepts only the divisors of 104 here: 1, 2, 4, 8, 13, 26, 52 and 104.
    int bundle_count_ = 0;
    // ContentValidator requires this time and the three after it to be finite and not negative.
    float ani_delay_ = 0.f;
    float fade_start_time_ = 0.f;
    float fade_time_ = 0.f;
    float finish_time_ = 0.f;
    std::string atlas_path_;
    std::string thumbnail_name_;
    std::string card_animation_path_;
};

class CardAnimationDataImpl final : public CardAnimationData {
public:
    // Schema of the table: ContentValidator reports an XML attribute that is not listed here. Keep
    // it in step with the names the constructor reads. The 14 names fill 13 fields, since
    // price_type and price share one PriceData.
    static constexpr std::array<std::string_view, 14> kAttributes{
        "card_animation_id", "game_type", "name", "description", "price_type", "price", "bundle_count", "ani_delay", "fade_start_time", "fade_time", "finish_time", "atlas_path", "thumbnail_name", "card_animation_path"};
    explicit CardAnimationDataImpl(const DefinitionRowReader& row);
};

class CardAnimationDataManager {
public:
    virtual ~CardAnimationDataManager() = default;
    virtual int GetCountOfCardAnimationData() const = 0;
    virtual const CardAnimationData* GetCardAnimationDataByIndex(int index) const = 0;
    virtual const CardAnimationData* GetCardAnimationDataByCardAnimationID(int card_ani_id) const = 0;
    // Mind the negative sense: true means that no row has this id.
    virtual bool IsInvalidCardAnimationID(int card_ani_id) const = 0;
};

// The interface comes in through the DefinitionData template, so one object is both a loadable
// table and the lookup service that users reach by its interface.
class CardAnimationDataManagerImpl final : public DefinitionData<CardAnimationDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::CardAnimation; }
    std::span<const std::string_view> attributeNames() const override { return CardAnimationDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    int GetCountOfCardAnimationData() const override { return rows_.count(); }
    const CardAnimationData* GetCardAnimationDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const CardAnimationData* GetCardAnimationDataByCardAnimationID(int card_ani_id) const override { return rows_.ByKey(card_ani_id); }
    bool IsInvalidCardAnimationID(int card_ani_id) const override { return !rows_.Contains(card_ani_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Holds the rows for both lookups, by position and by id key, so the two views cannot drift
    // apart.
    DefinitionRowList<CardAnimationDataImpl> rows_;
};

}  // namespace Client::Data::Definition
