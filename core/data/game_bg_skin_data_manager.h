/*
 * Keeps the background skins read from their definition table and serves them by position or by
 * id. Callers work with the abstract manager and the read-only row type, while the Impl classes
 * add parsing and storage and connect to the shared table handling through DefinitionData. Rows
 * enter through ParseItem and live until UnInit, so the pointers handed out are borrowed.
 */
#pragma once

#include <array>
#include <string>

#include "core/data/price_data.h"
#include "core/data/definition_data.h"
#include "core/data/definition_row_list.h"
#include "core/data/row_resources.h"
#include "engine/base/math.h"

namespace Client::Data::Definition {

// Read access to one skin. The fields are protected so that the derived row type can fill them
// while callers get no setters.
class GameBgSkinData {
public:
    int gameBgSkinID() const { return game_bg_skin_id_; }
    GameBgSkinType gameBgSkinType() const { return game_bg_skin_type_; }
    const std::string& name() const { return name_; }
    const std::string& description() const { return description_; }
    const PriceData& price() const { return price_; }
    const std::string& atlasPath() const { return atlas_path_; }
    const std::string& thumbnailName() const { return bg_thumbnail_name_; }
    const std::string& bgSkinPath() const { return bg_skin_path_; }
    const std::string& topbarSkinPath() const { return topbar_skin_path_; }
    const engine::Color& topBgColor() const { return top_bg_color_; }
    const engine::Color& arrowColor() const { return arrow_color_; }
    // Picture thumbnailName of the atlas at atlasPath; the background and top-bar textures.
    std::optional<engine::Sprite> thumbnailSprite() const {
        return RowResources::AtlasPicture(atlas_path_, bg_thumbnail_name_);
    }
    // The row stores just the path and asks RowResources on each call. The result is optional, so
    // a caller must check it before use.
    std::optional<engine::Sprite> bgSkinSprite() const { return RowResources::TexturePicture(bg_skin_path_); }
    std::optional<engine::Sprite> topbarSkinSprite() const { return RowResources::TexturePicture(topbar_skin_path_); }

protected:
    int game_bg_skin_id_ = 0;
    // Value-initialised to 0, which is Tiling.
    GameBgSkinType game_bg_skin_type_ = GameBgSkinType{};
    std::string name_;
    std::string description_;
    PriceData price_;
    std::string atlas_path_;
    std::string bg_thumbnail_name_;
    std::string bg_skin_path_;
    std::string topbar_skin_path_;
    engine::Color top_bg_color_ = engine::Color::Clear();
    engine::Color arrow_color_ = engine::Color::Clear();
};

// Adds no fields, only the columns and the parsing constructor. The base has no virtual
// destructor, so rows must be owned as this type, as rows_ does.
class GameBgSkinDataImpl final : public GameBgSkinData {
public:
    // Twelve columns feed eleven fields, because price_type and price are merged into one
    // PriceData. The names must match the strings the constructor reads.
    static constexpr std::array<std::string_view, 12> kAttributes{
        "game_bg_skin_id", "game_bg_skin_type", "name", "description", "price_type", "price", "atlas_path", "thumbnail_name", "bg_skin_path", "topbar_skin_path", "top_bg_color", "arrow_color"};
    explicit GameBgSkinDataImpl(const DefinitionRowReader& row);
};

// The interface for code that looks up skins; it exposes neither parsing nor storage.
class GameBgSkinDataManager {
public:
    virtual ~GameBgSkinDataManager() = default;
    virtual int GetCountOfGameBgSkinData() const = 0;
    // Null when the index is negative or not below the count.
    virtual const GameBgSkinData* GetGameBgSkinDataByIndex(int index) const = 0;
    // Null for an unknown id; if the table repeats an id, the first row with it is returned.
    virtual const GameBgSkinData* GetGameBgSkinDataByGameBgSkinID(int skin_id) const = 0;
    // Note the negative sense: true means that no row has this id.
    virtual bool IsInvalidGameBgSkinID(int skin_id) const = 0;
};

class GameBgSkinDataManagerImpl final : public DefinitionData<GameBgSkinDataManager> {
public:
    DefinitionDataKindType type() const override { return DefinitionDataKindType::GameBgSkin; }
    std::span<const std::string_view> attributeNames() const override { return GameBgSkinDataImpl::kAttributes; }
    int GetCountOfRows() const override { return rows_.count(); }
    void UnInit() override;

    // Counts the list, so rows with a repeated id are included and each index below the count
    // yields a row.
    int GetCountOfGameBgSkinData() const override { return rows_.count(); }
    const GameBgSkinData* GetGameBgSkinDataByIndex(int index) const override { return rows_.ByIndex(index); }
    const GameBgSkinData* GetGameBgSkinDataByGameBgSkinID(int skin_id) const override { return rows_.ByKey(skin_id); }
    bool IsInvalidGameBgSkinID(int skin_id) const override { return !rows_.Contains(skin_id); }

protected:
    void ParseItem(const DefinitionRowReader& row) override;

private:
    // Owns the rows, keyed by game_bg_skin_id.
    DefinitionRowList<GameBgSkinDataImpl> rows_;
};

}  // namespace Client::Data::Definition
