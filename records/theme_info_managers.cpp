/*
 * Fills the theme collections from the definition tables and answers the record getters that
 * depend on a table row. Each manager's Init goes through Build, whose callback walks the table
 * and adds a record for each row it accepts. Afterwards a getter asks CachedRow for the record's
 * row and gives a neutral value, such as an empty string, zero or no sprite, when there is none.
 * Card front pictures take one more step: the theme's prefix is put into a name format from the
 * card's row, and the result is looked up in the theme's atlas. The tables must be present before
 * Init, since a missing one leaves its collection empty.
 */
#include "records/theme_info_managers.h"

#include "core/data/row_resources.h"

namespace Client::Info::User {
namespace {

using namespace Data::Definition;
using Data::DefinitionData;

// Getters that return a reference need a string that outlives the call when there is no row. A
// temporary would be gone before the caller could read it.
const std::string& EmptyText() {
    static const std::string kEmpty;
    return kEmpty;
}

// Replaces the first "{0}" with the prefix, 3 being the length of that marker. "{0}_bg" with
// prefix "gold" gives "gold_bg"; a format without the marker comes back unchanged, and a second
// marker would stay in the text.
std::string FillFormat(const std::string& format, const std::string& prefix) {
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, prefix);
    return out;
}

// The cached row while its id matches; otherwise fetched again from the table's instance.
template <class Table, class Row, class IdOf, class Lookup>
const Row* CachedRow(const Row*& cache, int id, IdOf id_of, Lookup lookup) {
    // The id is read out of the cached row itself, so that row must still be alive when a getter
    // is called.
    if (cache != nullptr && (cache->*id_of)() == id) return cache;
    const Table* table = DefinitionData<Table>::instance();
    // A missing table or id stores null, which never passes the test above, so the next call
    // searches again and can find a row that was added in between.
    cache = table ? (table->*lookup)(id) : nullptr;
    return cache;
}

// One record per row of the table, in row order; rows the table calls invalid make nothing.
template <class Table, class Collection, class Make>
void Build(Collection& records, Make make) {
    // Emptying first lets Init run again: old records would otherwise make Add refuse the same ids
    // as duplicates. It also destroys the old records and drops the selection, even when the table
    // then turns out to be missing.
    records.Clear();
    const Table* table = DefinitionData<Table>::instance();
    if (table == nullptr) {
        engine::Log::Error("records", "a theme table is missing; its collection is empty");
        return;
    }
    // The walk is left to the callback because each table names its count, row and validity
    // methods differently.
    make(records, *table);
}

}  // namespace

// ---- Card fronts.

const CardFrontSkinData* CardFrontSkinInfoImpl::cardFrontSkinData() const {
    // The table type is spelled out because no argument reveals it; the row, id getter and lookup
    // types are deduced.
    return CachedRow<CardFrontSkinDataManager>(front_skin_data_, state_.id, &CardFrontSkinData::cardFrontSkinID,
                                               &CardFrontSkinDataManager::GetCardFrontSkinDataByCardFrontSkinID);
}

// Two lookups in a chain: the theme's row names a card id, and that id leads to the card's row.
// Null when either step finds nothing.
const CardData* CardFrontSkinInfoImpl::thumbnailCardData() const {
    const CardFrontSkinData* row = cardFrontSkinData();
    if (row == nullptr) return nullptr;
    // The cache is checked against the card id the theme row gives now, not the theme id, so a
    // different thumbnail card is picked up on the next call.
    return CachedRow<CardDataManager>(thumbnail_card_data_, row->thumbnailCardID(), &CardData::cardID,
                                      &CardDataManager::GetCardDataByCardID);
}

std::string CardFrontSkinInfoImpl::skinPrefix() const {
    const CardFrontSkinData* row = cardFrontSkinData();
    return row ? row->skinPrefix() : std::string();
}

// The reference points into the definition row, or at the shared empty string, so copy it if it
// must outlast the row.
const std::string& CardFrontSkinInfoImpl::atlasPath() const {
    const CardFrontSkinData* row = cardFrontSkinData();
    return row ? row->altasPath() : EmptyText();
}

// The member pointer chooses which of the card's name formats is filled. With a card but no theme
// row the prefix is empty, so "{0}_bg" becomes "_bg" rather than an empty name.
std::string CardFrontSkinInfoImpl::PictureName(const CardData* card, Format format) const {
    return card ? FillFormat((card->*format)(), skinPrefix()) : std::string();
}

// Stops at a null card, so that the atlas is not asked for an empty name.
Sprite CardFrontSkinInfoImpl::Picture(const CardData* card, Format format) const {
    if (card == nullptr) return std::nullopt;
    return RowResources::AtlasPicture(atlasPath(), PictureName(card, format));
}

namespace {
// Not cached, unlike the thumbnail card, because callers pass a different card id from call to
// call.
const CardData* CardByID(int card_id) {
    const auto* cards = DefinitionData<CardDataManager>::instance();
    return cards ? cards->GetCardDataByCardID(card_id) : nullptr;
}
}  // namespace

// The four thumbnail getters differ only in the format they pass; the card is the one the theme
// row names.
Sprite CardFrontSkinInfoImpl::thumbnailBgSprite() const { return Picture(thumbnailCardData(), &CardData::bgSkinName); }
Sprite CardFrontSkinInfoImpl::thumbnailMainSprite() const {
    return Picture(thumbnailCardData(), &CardData::mainIconName);
}
Sprite CardFrontSkinInfoImpl::thumbnailTypeSprite() const {
    return Picture(thumbnailCardData(), &CardData::typeIconName);
}
Sprite CardFrontSkinInfoImpl::thumbnailNumberSprite() const {
    return Picture(thumbnailCardData(), &CardData::numberIconName);
}
// The by-id getters use the same path as the thumbnails but with the caller's card. An id with no
// row gives no sprite.
Sprite CardFrontSkinInfoImpl::GetBgSpriteByCardID(int card_id) const {
    return Picture(CardByID(card_id), &CardData::bgSkinName);
}
Sprite CardFrontSkinInfoImpl::GetMainSpriteByCardID(int card_id) const {
    return Picture(CardByID(card_id), &CardData::mainIconName);
}
Sprite CardFrontSkinInfoImpl::GetTypeSpriteByCardID(int card_id) const {
    return Picture(CardByID(card_id), &CardData::typeIconName);
}
Sprite CardFrontSkinInfoImpl::GetNumberSpriteByCardID(int card_id) const {
    return Picture(CardByID(card_id), &CardData::numberIconName);
}
// The name getters stop before the atlas lookup, so a name comes back even when the atlas has no
// such picture.
std::string CardFrontSkinInfoImpl::GetBgSpriteNameByCardID(int card_id) const {
    return PictureName(CardByID(card_id), &CardData::bgSkinName);
}
std::string CardFrontSkinInfoImpl::GetMainSpriteNameByCardID(int card_id) const {
    return PictureName(CardByID(card_id), &CardData::mainIconName);
}
std::string CardFrontSkinInfoImpl::GetTypeSpriteNameByCardID(int card_id) const {
    return PictureName(CardByID(card_id), &CardData::typeIconName);
}
std::string CardFrontSkinInfoImpl::GetNumberSpriteNameByCardID(int card_id) const {
    return PictureName(CardByID(card_id), &CardData::numberIconName);
}

void CardFrontSkinInfoManagerImpl::Init() {
    Build<CardFrontSkinDataManager>(records_, [this](auto& records, const auto& table) {
        for (int i = 0; i < table.GetCountOfCardFrontSkinData(); ++i) {
            // The row is used without a null check, so the table must give one for every index
            // below its count.
            const int id = table.GetCardFrontSkinDataByIndex(i)->cardFrontSkinID();
            // A skipped row leaves no gap in the collection. With ids 1, 2 and 3 where 2 is
            // invalid, id 3 sits at list index 1, so a list index is not a table row index.
            if (!table.IsInvalidCardFrontSkinID(id)) records.Add(CreateCardFrontSkinInfo(id));
        }
    });
}

// ---- Card backs.

const CardBackSkinData* CardBackSkinInfoImpl::cardBackSkinData() const {
    return CachedRow<CardBackSkinDataManager>(back_skin_data_, state_.id, &CardBackSkinData::cardBackSkinID,
                                              &CardBackSkinDataManager::GetCardBackSkinDataByCardBackSkinID);
}
Sprite CardBackSkinInfoImpl::skinSprite() const {
    const CardBackSkinData* row = cardBackSkinData();
    return row ? row->skinSprite() : std::nullopt;
}
Sprite CardBackSkinInfoImpl::skinBgSprite() const {
    const CardBackSkinData* row = cardBackSkinData();
    return row ? row->skinBgSprite() : std::nullopt;
}
const std::string& CardBackSkinInfoImpl::atlasPath() const {
    const CardBackSkinData* row = cardBackSkinData();
    return row ? row->atlasPath() : EmptyText();
}
// The text is the row's skinName, returned by reference under the same lifetime rule as atlasPath.
const std::string& CardBackSkinInfoImpl::skinSpriteName() const {
    const CardBackSkinData* row = cardBackSkinData();
    return row ? row->skinName() : EmptyText();
}

void CardBackSkinInfoManagerImpl::Init() {
    Build<CardBackSkinDataManager>(records_, [this](auto& records, const auto& table) {
        for (int i = 0; i < table.GetCountOfCardBackSkinData(); ++i) {
            const int id = table.GetCardBackSkinDataByIndex(i)->cardBackSkinID();
            // Add refuses an id that is already present, so of two rows with the same id the
            // earlier one makes the record.
            if (!table.IsInvalidCardBackSkinID(id)) records.Add(CreateCardBackSkinInfo(id));
        }
    });
}

// ---- Table backgrounds.

const GameBgSkinData* GameBgSkinInfoImpl::gameBgSkinData() const {
    return CachedRow<GameBgSkinDataManager>(game_bg_skin_data_, state_.id, &GameBgSkinData::gameBgSkinID,
                                            &GameBgSkinDataManager::GetGameBgSkinDataByGameBgSkinID);
}
// Without a row the type falls back to Tiling, so a caller can't tell a missing row from a tiling
// one here; gameBgSkinData shows the difference.
GameBgSkinType GameBgSkinInfoImpl::gameBgskinType() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->gameBgSkinType() : GameBgSkinType::Tiling;
}
engine::Color GameBgSkinInfoImpl::topBgColor() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->topBgColor() : engine::Color::Clear();
}
engine::Color GameBgSkinInfoImpl::arrowColor() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->arrowColor() : engine::Color::Clear();
}
Sprite GameBgSkinInfoImpl::thumbnailSprite() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->thumbnailSprite() : std::nullopt;
}
Sprite GameBgSkinInfoImpl::bgSkinSprite() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->bgSkinSprite() : std::nullopt;
}
Sprite GameBgSkinInfoImpl::topbarSkinSprite() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->topbarSkinSprite() : std::nullopt;
}
std::string GameBgSkinInfoImpl::thumbnailName() const {
    const GameBgSkinData* row = gameBgSkinData();
    return row ? row->thumbnailName() : std::string();
}

void GameBgSkinInfoManagerImpl::Init() {
    Build<GameBgSkinDataManager>(records_, [this](auto& records, const auto& table) {
        for (int i = 0; i < table.GetCountOfGameBgSkinData(); ++i) {
            const int id = table.GetGameBgSkinDataByIndex(i)->gameBgSkinID();
            if (!table.IsInvalidGameBgSkinID(id)) records.Add(CreateGameBgSkinInfo(id));
        }
    });
}

// ---- Win animations.

const CardAnimationData* CardAnimationInfoImpl::cardAnimationData() const {
    return CachedRow<CardAnimationDataManager>(card_animation_data_, state_.id, &CardAnimationData::cardAnimationID,
                                               &CardAnimationDataManager::GetCardAnimationDataByCardAnimationID);
}
// Here and in the timing getters below, zero stands for a missing row as well as for a row that
// holds zero.
int CardAnimationInfoImpl::bundleCount() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->bundleCount() : 0;
}
float CardAnimationInfoImpl::aniDelay() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->aniDelay() : 0.f;
}
float CardAnimationInfoImpl::fadeStartTime() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->fadeStartTime() : 0.f;
}
float CardAnimationInfoImpl::fadeTime() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->fadeTime() : 0.f;
}
float CardAnimationInfoImpl::finishTime() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->finishTime() : 0.f;
}
Sprite CardAnimationInfoImpl::thumbnailSprite() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->thumbnailSprite() : std::nullopt;
}
std::shared_ptr<const engine::ObjectTemplate> CardAnimationInfoImpl::cardAnimationTemplate() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->cardAnimationTemplate() : nullptr;
}
std::string CardAnimationInfoImpl::cardAnimationPath() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? row->cardAnimationPath() : std::string();
}
// The whole row is handed over because the flight takes its fade from there as well as its
// template. A missing row and a failed load both give nullopt.
std::optional<Object::CardWinPath> CardAnimationInfoImpl::cardAnimationTweenPath() const {
    const CardAnimationData* row = cardAnimationData();
    return row ? Object::CardWinPath::Load(*row) : std::nullopt;
}

void CardAnimationInfoManagerImpl::Init() {
    Build<CardAnimationDataManager>(records_, [this](auto& records, const auto& table) {
        for (int i = 0; i < table.GetCountOfCardAnimationData(); ++i) {
            const CardAnimationData* row = table.GetCardAnimationDataByIndex(i);
            // List indexes count Spider rows alone: if the first table row belongs to another game
            // and the next two are Spider, those two become indexes 0 and 1.
            if (row->gameType() != GameType::Spider) continue;
            if (!table.IsInvalidCardAnimationID(row->cardAnimationID())) {
                records.Add(CreateCardAnimationInfo(row->cardAnimationID()));
            }
        }
    });
}

}  // namespace Client::Info::User
