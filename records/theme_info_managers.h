/*
 * Declares the records and managers for card fronts, card backs, table backgrounds and win
 * animations, each as an abstract interface with one final implementation. A manager forwards
 * nearly everything to its ThemeInfoCollection, which owns the records, holds the single selection
 * and does the saving and loading. Init has to come before LoadFromJsonData or DefaultSetting,
 * because those two fill in existing records and create none. Record pointers handed out by a
 * manager are not owned by the caller and end with UnInit or the next Init.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/data/card_animation_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "core/info/user_info.h"
#include "engine/sprite.h"
#include "records/theme_info_collection.h"
#include "table/card_win_path.h"

// The four theme collections: one record per theme row, made by Init. Pictures are looked up from the
// rows on every call; a record caches only its definition rows, fetched again when their ids stop
// matching.
namespace Client::Info::User {

using Sprite = std::optional<engine::Sprite>;

// What every theme record answers.
class ThemeInfo {
public:
    virtual ~ThemeInfo() = default;
    virtual bool isSelected() const = 0;
    // There is no setter beside it: the count is restored from saved data by the collection's
    // Load.
    virtual int collectProgressCount() const = 0;
    virtual bool isCollected() const = 0;
    virtual int WatchADCount() const = 0;
    // Stores the count as given and doesn't add to it, so a caller that counts one more ad passes
    // WatchADCount() + 1. No range is checked.
    virtual void WatchADCount(int count) = 0;
    // Writes this record's flag and nothing else. To change the theme in use, call the manager's
    // select method, which also clears the old record's flag and moves the pointer behind the
    // selected id.
    virtual void Select(bool select) = 0;
    // Works one way: no call in this interface takes a theme back. Collecting twice changes
    // nothing.
    virtual void Collect() = 0;
};

// The ThemeInfo part of a record over a ThemeState.
template <class Interface>
class ThemeInfoBase : public Interface {
public:
    // These overrides need an interface that declares all of them as virtual, Select included; one
    // that lacks any can't be used as the template argument.
    bool isSelected() const override { return state_.selected; }
    int collectProgressCount() const override { return state_.collect_progress_count; }
    bool isCollected() const override { return state_.collected; }
    int WatchADCount() const override { return state_.watch_ad_count; }
    void WatchADCount(int count) override { state_.watch_ad_count = count; }
    void Select(bool select) override { state_.selected = select; }
    void Collect() override { state_.collected = true; }

    // ThemeInfoCollection reads and writes records through this. The id must stay as it was when
    // the record was added, since the collection's map is keyed by it and a changed id would no
    // longer lead to the record.
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

protected:
    // Sets the id alone; a new record starts unselected, uncollected and with both counts at 0
    // until Load or Default changes it.
    explicit ThemeInfoBase(int id) { state_.id = id; }
    ThemeState state_;
};

// ---- Card fronts.

class CardFrontSkinInfo : public ThemeInfo {
public:
    virtual int cardFrontSkinID() const = 0;
    virtual std::string skinPrefix() const = 0;
    // Empty when the theme has no row.
    virtual const std::string& atlasPath() const = 0;
    virtual Sprite thumbnailBgSprite() const = 0;
    virtual Sprite thumbnailMainSprite() const = 0;
    virtual Sprite thumbnailTypeSprite() const = 0;
    virtual Sprite thumbnailNumberSprite() const = 0;
    // The card whose pictures make up the thumbnail, found by the id in the theme's row; null when
    // the theme row or the card row is missing.
    virtual const Data::Definition::CardData* thumbnailCardData() const = 0;
    virtual const Data::Definition::CardFrontSkinData* cardFrontSkinData() const = 0;
    // Takes a card id, not a theme id: the record supplies the prefix and atlas, the card supplies
    // the name format.
    virtual Sprite GetBgSpriteByCardID(int card_id) const = 0;
    virtual Sprite GetMainSpriteByCardID(int card_id) const = 0;
    virtual Sprite GetTypeSpriteByCardID(int card_id) const = 0;
    virtual Sprite GetNumberSpriteByCardID(int card_id) const = 0;
    // The card row's name format filled with the theme's prefix; empty for a card id with no row.
    virtual std::string GetBgSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetMainSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetTypeSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetNumberSpriteNameByCardID(int card_id) const = 0;
};

// Adds row lookups and picture naming to the shared state. Several getters return sprites or
// strings by value, so each call does its work again; callers that need a picture often should
// hold on to the result.
class CardFrontSkinInfoImpl final : public ThemeInfoBase<CardFrontSkinInfo> {
public:
    explicit CardFrontSkinInfoImpl(int card_front_skin_id) : ThemeInfoBase(card_front_skin_id) {}
    int cardFrontSkinID() const override { return state_.id; }
    std::string skinPrefix() const override;
    const std::string& atlasPath() const override;
    Sprite thumbnailBgSprite() const override;
    Sprite thumbnailMainSprite() const override;
    Sprite thumbnailTypeSprite() const override;
    Sprite thumbnailNumberSprite() const override;
    const Data::Definition::CardData* thumbnailCardData() const override;
    const Data::Definition::CardFrontSkinData* cardFrontSkinData() const override;
    Sprite GetBgSpriteByCardID(int card_id) const override;
    Sprite GetMainSpriteByCardID(int card_id) const override;
    Sprite GetTypeSpriteByCardID(int card_id) const override;
    Sprite GetNumberSpriteByCardID(int card_id) const override;
    std::string GetBgSpriteNameByCardID(int card_id) const override;
    std::string GetMainSpriteNameByCardID(int card_id) const override;
    std::string GetTypeSpriteNameByCardID(int card_id) const override;
    std::string GetNumberSpriteNameByCardID(int card_id) const override;

private:
    using Format = const std::string& (Data::Definition::CardData::*)() const;
    // Format points at a CardData getter that returns a name format, which lets one helper serve
    // the background, main, type and number pictures.
    std::string PictureName(const Data::Definition::CardData* card, Format format) const;
    // PictureName's result looked up in the theme's atlas; no sprite for a null card.
    Sprite Picture(const Data::Definition::CardData* card, Format format) const;

    // Mutable because const getters fill it on first use. It doesn't own the row, and no lock
    // guards the write, so keep a record's getters on one thread at a time.
    mutable const Data::Definition::CardFrontSkinData* front_skin_data_ = nullptr;
    // Matched against the card id in the theme row, so it can be replaced while front_skin_data_
    // stays the same.
    mutable const Data::Definition::CardData* thumbnail_card_data_ = nullptr;
};

// The view other code works with. Two kinds of number pass through it: theme ids, which come from
// the table, and list indexes, which run from 0 to the count minus 1. Both are plain ints, so the
// compiler won't catch a mix-up.
class CardFrontSkinInfoManager {
public:
    virtual ~CardFrontSkinInfoManager() = default;
    // 0 when nothing is selected, as between Init and the load or defaults.
    virtual int selectedCardFrontSkinID() const = 0;
    virtual CardFrontSkinInfo* selectedCardFrontSkinInfo() const = 0;
    virtual int GetCountOfCardFrontSkinInfo() const = 0;
    // Null for a negative index or one at or past the count.
    virtual CardFrontSkinInfo* GetCardFrontSkinInfoByIndex(int index) const = 0;
    virtual CardFrontSkinInfo* GetCardFrontSkinInfoByFrontSkinID(int card_front_skin_id) const = 0;
    // Null while the collection is empty.
    virtual CardFrontSkinInfo* GetCardFrontSkinInfoAtFirst() const = 0;
    // False doesn't always mean failure. With theme 3 selected, asking for 5 returns true; asking
    // for 5 again returns false because nothing moved; asking for an unknown id returns false and
    // keeps 5. Being collected is not checked here.
    virtual bool SelectCardFrontSkinInfo(int card_front_skin_id) = 0;
    // Takes a list index, unlike the select method above it. An index out of range is logged and
    // changes nothing.
    virtual void SetCardCollect(int iIndex) = 0;
};

// Connects the card front collection to the UserInfo life cycle: Init builds the records, loading
// or the defaults fill them, saving writes them out and UnInit destroys them.
class CardFrontSkinInfoManagerImpl final : public UserInfo<CardFrontSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardFrontSkin; }
    void Init() override;
    // Frees the records, so pointers obtained earlier must not be used afterwards.
    void UnInit() override { records_.Clear(); }
    // Uncollected themes are left out, so a watch count on one of them is not saved. Even with no
    // records the result is an object, holding "selected_skin_id" 0.
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save(kIdKey); }
    // The null test has to come first because the document is dereferenced next. Null gives false,
    // the same answer Load gives for a document that is not an object.
    bool LoadFromJsonData(const LoadedJson* json) override { return json && records_.Load(*json, kIdKey); }
    // Collects the first theme and selects it, but leaves the other records' collected flags and
    // counts as they are. Does nothing when the collection is empty.
    void DefaultSetting() override { records_.Default(); }

    int selectedCardFrontSkinID() const override { return records_.selectedID(); }
    // The collection holds the concrete type; the pointer converts to the interface on return, and
    // null stays null.
    CardFrontSkinInfo* selectedCardFrontSkinInfo() const override { return records_.selected(); }
    int GetCountOfCardFrontSkinInfo() const override { return records_.count(); }
    CardFrontSkinInfo* GetCardFrontSkinInfoByIndex(int index) const override { return records_.ByIndex(index); }
    CardFrontSkinInfo* GetCardFrontSkinInfoByFrontSkinID(int id) const override { return records_.ById(id); }
    CardFrontSkinInfo* GetCardFrontSkinInfoAtFirst() const override { return records_.AtFirst(); }
    bool SelectCardFrontSkinInfo(int id) override { return records_.Select(id); }
    void SetCardCollect(int iIndex) override { records_.CollectByIndex(iIndex); }

    // Makes a record without adding it to the collection or checking the id against the table;
    // Init does both. The caller owns the result.
    std::unique_ptr<CardFrontSkinInfoImpl> CreateCardFrontSkinInfo(int card_front_skin_id) const {
        return std::make_unique<CardFrontSkinInfoImpl>(card_front_skin_id);
    }
    // Gives the concrete record, and with it state(), which the interface doesn't offer. Null for
    // an unknown id.
    CardFrontSkinInfoImpl* GetCardFrontSkinInfoImpl(int id) const { return records_.ById(id); }

private:
    // Name of the id field inside each saved record, for example "skin_id_3":
    // {"card_front_skin_id": 3, ...}. Loading finds the record by the outer key and uses this
    // field just for a warning when the two disagree.
    static constexpr const char* kIdKey = "card_front_skin_id";
    // The text is used as a prefix in log messages and isn't part of the saved data.
    ThemeInfoCollection<CardFrontSkinInfoImpl> records_{"CardFrontSkin"};
};

// ---- Card backs.

class CardBackSkinInfo : public ThemeInfo {
public:
    virtual int cardBackSkinID() const = 0;
    virtual Sprite skinSprite() const = 0;
    virtual Sprite skinBgSprite() const = 0;
    // Null when the table or the row is missing; the sprite and text getters then answer with no
    // sprite or an empty string.
    virtual const Data::Definition::CardBackSkinData* cardBackSkinData() const = 0;
    virtual const std::string& atlasPath() const = 0;
    virtual const std::string& skinSpriteName() const = 0;
};

// Every value comes straight from the card back row, so unlike a card front it needs no card id
// and no name filling.
class CardBackSkinInfoImpl final : public ThemeInfoBase<CardBackSkinInfo> {
public:
    explicit CardBackSkinInfoImpl(int card_back_skin_id) : ThemeInfoBase(card_back_skin_id) {}
    int cardBackSkinID() const override { return state_.id; }
    Sprite skinSprite() const override;
    Sprite skinBgSprite() const override;
    const Data::Definition::CardBackSkinData* cardBackSkinData() const override;
    const std::string& atlasPath() const override;
    const std::string& skinSpriteName() const override;

private:
    // Borrowed from the definition table and filled on first use by cardBackSkinData, through
    // which the other row getters go.
    mutable const Data::Definition::CardBackSkinData* back_skin_data_ = nullptr;
};

class CardBackSkinInfoManager {
public:
    virtual ~CardBackSkinInfoManager() = default;
    virtual int selectedCardBackSkinID() const = 0;
    virtual CardBackSkinInfo* selectedCardBackSkinInfo() const = 0;
    virtual int GetCountOfCardBackSkinInfo() const = 0;
    virtual CardBackSkinInfo* GetCardBackSkinInfoByIndex(int index) const = 0;
    virtual CardBackSkinInfo* GetCardBackSkinInfoByBackSkinID(int card_back_skin_id) const = 0;
    virtual CardBackSkinInfo* GetCardBackSkinInfoAtFirst() const = 0;
    // True when the selection moved; false for the theme already selected and for an unknown id.
    virtual bool SelectCardBackSkinInfo(int card_back_skin_id) = 0;
    // Has the same name as the card front method but marks a card back, by its list index.
    virtual void SetCardCollect(int iIndex) = 0;
};

// Same life cycle and forwarding as the card front manager, over a separate collection: selecting
// or collecting a back leaves the fronts alone.
class CardBackSkinInfoManagerImpl final : public UserInfo<CardBackSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardBackSkin; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save(kIdKey); }
    // A saved theme whose row no longer makes a record is ignored. If it was the selected one, the
    // first collected record takes over.
    bool LoadFromJsonData(const LoadedJson* json) override { return json && records_.Load(*json, kIdKey); }
    void DefaultSetting() override { records_.Default(); }

    int selectedCardBackSkinID() const override { return records_.selectedID(); }
    CardBackSkinInfo* selectedCardBackSkinInfo() const override { return records_.selected(); }
    int GetCountOfCardBackSkinInfo() const override { return records_.count(); }
    CardBackSkinInfo* GetCardBackSkinInfoByIndex(int index) const override { return records_.ByIndex(index); }
    CardBackSkinInfo* GetCardBackSkinInfoByBackSkinID(int id) const override { return records_.ById(id); }
    CardBackSkinInfo* GetCardBackSkinInfoAtFirst() const override { return records_.AtFirst(); }
    bool SelectCardBackSkinInfo(int id) override { return records_.Select(id); }
    void SetCardCollect(int iIndex) override { records_.CollectByIndex(iIndex); }

    // Returns an unattached record owned by the caller; Init passes it on to the collection.
    std::unique_ptr<CardBackSkinInfoImpl> CreateCardBackSkinInfo(int card_back_skin_id) const {
        return std::make_unique<CardBackSkinInfoImpl>(card_back_skin_id);
    }
    CardBackSkinInfoImpl* GetCardBackSkinInfoImpl(int id) const { return records_.ById(id); }

private:
    // Written into each saved card back under its "skin_id_" member, so changing it changes the
    // saved form.
    static constexpr const char* kIdKey = "card_back_skin_id";
    ThemeInfoCollection<CardBackSkinInfoImpl> records_{"CardBackSkin"};
};

// ---- Table backgrounds. The interface has no Select; the record has.

class GameBgSkinInfo {
public:
    // Needed here because this interface doesn't derive from ThemeInfo, and records may be
    // destroyed through a pointer to it.
    virtual ~GameBgSkinInfo() = default;
    virtual int gameBgSkinID() const = 0;
    virtual Data::Definition::GameBgSkinType gameBgskinType() const = 0;
    virtual bool isSelected() const = 0;
    virtual int collectProgressCount() const = 0;
    virtual bool isCollected() const = 0;
    virtual engine::Color topBgColor() const = 0;
    virtual engine::Color arrowColor() const = 0;
    virtual Sprite thumbnailSprite() const = 0;
    virtual Sprite bgSkinSprite() const = 0;
    virtual Sprite topbarSkinSprite() const = 0;
    virtual std::string thumbnailName() const = 0;
    virtual const Data::Definition::GameBgSkinData* gameBgSkinData() const = 0;
    virtual int WatchADCount() const = 0;
    // Replaces the stored count, as in ThemeInfo, rather than adding to it.
    virtual void WatchADCount(int count) = 0;
    virtual void Collect() = 0;
};

// Can't build on ThemeInfoBase, whose Select is marked override and would not compile over an
// interface without it. The state accessors are therefore repeated here, and a change to their
// behaviour in ThemeInfoBase has to be made here too.
class GameBgSkinInfoImpl final : public GameBgSkinInfo {
public:
    explicit GameBgSkinInfoImpl(int game_bg_skin_id) { state_.id = game_bg_skin_id; }
    int gameBgSkinID() const override { return state_.id; }
    Data::Definition::GameBgSkinType gameBgskinType() const override;
    bool isSelected() const override { return state_.selected; }
    int collectProgressCount() const override { return state_.collect_progress_count; }
    bool isCollected() const override { return state_.collected; }
    engine::Color topBgColor() const override;
    engine::Color arrowColor() const override;
    Sprite thumbnailSprite() const override;
    Sprite bgSkinSprite() const override;
    Sprite topbarSkinSprite() const override;
    std::string thumbnailName() const override;
    const Data::Definition::GameBgSkinData* gameBgSkinData() const override;
    int WatchADCount() const override { return state_.watch_ad_count; }
    void WatchADCount(int count) override { state_.watch_ad_count = count; }
    void Collect() override { state_.collected = true; }
    // Not virtual, so it is reachable through the concrete type alone. It sets the flag without
    // moving the manager's selection.
    void Select(bool select) { state_.selected = select; }

    // The accessor ThemeInfoCollection expects of every record type; the id must not change once
    // the record is in the collection.
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

private:
    ThemeState state_;
    mutable const Data::Definition::GameBgSkinData* game_bg_skin_data_ = nullptr;
};

// Offers no getter for the first record; index 0 gives the same result, null when empty.
class GameBgSkinInfoManager {
public:
    virtual ~GameBgSkinInfoManager() = default;
    virtual int selectedGameBgSkinID() const = 0;
    virtual GameBgSkinInfo* selectedGameBgSkinInfo() const = 0;
    virtual int GetCountOfGameBgSkinInfo() const = 0;
    virtual GameBgSkinInfo* GetGameBgSkinInfoByIndex(int index) const = 0;
    // Looks up by theme id and gives null when no record has it; the id need not be near the
    // record's list index.
    virtual GameBgSkinInfo* GetGameBgSkinInfoByGameBgSkinID(int game_bg_skin_id) const = 0;
    virtual bool SelectGameBgSkinInfo(int game_bg_skin_id) = 0;
    // Marks the background at this list index as collected. It doesn't select it, so a caller that
    // wants both also calls SelectGameBgSkinInfo with the theme's id.
    virtual void SetBGCollect(int iIndex) = 0;
};

// Forwards to its own collection in the same way as the card managers. The collection asks of a
// record type no more than state(), which is why GameBgSkinInfoImpl fits without sharing their
// base class.
class GameBgSkinInfoManagerImpl final : public UserInfo<GameBgSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::GameBgSkin; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    // The selected id is saved next to the records and decides the selection on loading; the
    // "selected" flag inside each record is written but not read back.
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save(kIdKey); }
    bool LoadFromJsonData(const LoadedJson* json) override { return json && records_.Load(*json, kIdKey); }
    void DefaultSetting() override { records_.Default(); }

    int selectedGameBgSkinID() const override { return records_.selectedID(); }
    GameBgSkinInfo* selectedGameBgSkinInfo() const override { return records_.selected(); }
    int GetCountOfGameBgSkinInfo() const override { return records_.count(); }
    GameBgSkinInfo* GetGameBgSkinInfoByIndex(int index) const override { return records_.ByIndex(index); }
    GameBgSkinInfo* GetGameBgSkinInfoByGameBgSkinID(int id) const override { return records_.ById(id); }
    bool SelectGameBgSkinInfo(int id) override { return records_.Select(id); }
    void SetBGCollect(int iIndex) override { records_.CollectByIndex(iIndex); }

    std::unique_ptr<GameBgSkinInfoImpl> CreateGameBgSkinInfo(int game_bg_skin_id) const {
        return std::make_unique<GameBgSkinInfoImpl>(game_bg_skin_id);
    }
    // The route to the record's Select and state(), which GameBgSkinInfo leaves out.
    GameBgSkinInfoImpl* GetGameBgSkinInfoImpl(int id) const { return records_.ById(id); }

private:
    static constexpr const char* kIdKey = "game_bg_skin_id";
    ThemeInfoCollection<GameBgSkinInfoImpl> records_{"GameBgSkin"};
};

// ---- Win animations. Only the Spider rows become themes.

class CardAnimationInfo : public ThemeInfo {
public:
    virtual int cardAnimationID() const = 0;
    virtual int bundleCount() const = 0;
    virtual float aniDelay() const = 0;
    // Seconds after a card's flight starts at which its fade begins, and the fade's length.
    virtual float fadeStartTime() const = 0;
    virtual float fadeTime() const = 0;
    // Like the other times, 0 when the record has no row.
    virtual float finishTime() const = 0;
    virtual Sprite thumbnailSprite() const = 0;
    // The template that carries the path description of the flight, loaded on every call.
    virtual std::shared_ptr<const engine::ObjectTemplate> cardAnimationTemplate() const = 0;
    // The row's path text, by value; empty without a row. Unlike the template getter it asks for
    // no template.
    virtual std::string cardAnimationPath() const = 0;
    // The flight the template describes (world position, way-points, timing, path kind, loops) with
    // the row's fade, read from the template on every call; none (logged) when it has no usable path.
    virtual std::optional<Object::CardWinPath> cardAnimationTweenPath() const = 0;
    // The way to tell a missing row from one that holds zeros: null means there is no row.
    virtual const Data::Definition::CardAnimationData* cardAnimationData() const = 0;
};

// Pairs the shared theme state with the animation row's numbers, template and flight. The template
// and flight are asked for anew on every call, so take them once and keep them for the length of
// an animation.
class CardAnimationInfoImpl final : public ThemeInfoBase<CardAnimationInfo> {
public:
    explicit CardAnimationInfoImpl(int card_animation_id) : ThemeInfoBase(card_animation_id) {}
    int cardAnimationID() const override { return state_.id; }
    int bundleCount() const override;
    float aniDelay() const override;
    float fadeStartTime() const override;
    float fadeTime() const override;
    float finishTime() const override;
    Sprite thumbnailSprite() const override;
    std::shared_ptr<const engine::ObjectTemplate> cardAnimationTemplate() const override;
    std::string cardAnimationPath() const override;
    std::optional<Object::CardWinPath> cardAnimationTweenPath() const override;
    const Data::Definition::CardAnimationData* cardAnimationData() const override;

private:
    // The row alone is cached, not the template or the flight read from it.
    mutable const Data::Definition::CardAnimationData* card_animation_data_ = nullptr;
};

// Its counts and indexes cover the Spider animations. An animation of another game has no record,
// so looking up its id gives null and selecting it gives false.
class CardAnimationInfoManager {
public:
    virtual ~CardAnimationInfoManager() = default;
    virtual int selectedCardAnimationID() const = 0;
    virtual CardAnimationInfo* selectedCardAnimationInfo() const = 0;
    virtual int GetCountOfCardAnimationInfo() const = 0;
    virtual CardAnimationInfo* GetCardAnimationInfoByIndex(int index) const = 0;
    virtual CardAnimationInfo* GetCardAnimationInfoByCardAnimationID(int card_ani_id) const = 0;
    virtual bool SelectCardAniamtionInfo(int card_ani_id) = 0;
    // The index is a position among the Spider records, not in the whole animation table; one
    // outside the list is logged and ignored.
    virtual void SetAniCollect(int iIndex) = 0;
};

// Keeps its selection and ownership in one collection, like the other managers. The difference
// lies in Init, which filters the rows by game type before adding them.
class CardAnimationInfoManagerImpl final : public UserInfo<CardAnimationInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardAnimation; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save(kIdKey); }
    // An animation id in the saved data that has no Spider record is passed over. If nothing is
    // collected after that, Load collects and selects the first record, so the selection is empty
    // only when the list is.
    bool LoadFromJsonData(const LoadedJson* json) override { return json && records_.Load(*json, kIdKey); }
    void DefaultSetting() override { records_.Default(); }

    int selectedCardAnimationID() const override { return records_.selectedID(); }
    CardAnimationInfo* selectedCardAnimationInfo() const override { return records_.selected(); }
    int GetCountOfCardAnimationInfo() const override { return records_.count(); }
    CardAnimationInfo* GetCardAnimationInfoByIndex(int index) const override { return records_.ByIndex(index); }
    CardAnimationInfo* GetCardAnimationInfoByCardAnimationID(int id) const override { return records_.ById(id); }
    bool SelectCardAniamtionInfo(int id) override { return records_.Select(id); }
    void SetAniCollect(int iIndex) override { records_.CollectByIndex(iIndex); }

    // Doesn't check the game type; Init has done so before calling it.
    std::unique_ptr<CardAnimationInfoImpl> CreateCardAnimationInfo(int card_animation_id) const {
        return std::make_unique<CardAnimationInfoImpl>(card_animation_id);
    }
    CardAnimationInfoImpl* GetCardAnimationInfoImpl(int id) const { return records_.ById(id); }

private:
    // The inner id field of a saved animation. The outer "skin_id_" keys and "selected_skin_id"
    // are spelled the same for all the theme kinds, so each collection's document must be kept
    // apart from the others.
    static constexpr const char* kIdKey = "card_animation_id";
    ThemeInfoCollection<CardAnimationInfoImpl> records_{"CardAnimation"};
};

}  // namespace Client::Info::User
