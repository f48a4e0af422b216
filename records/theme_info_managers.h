#pragma once

#include <string>

#include "core/data/card_animation_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "core/info/user_info.h"
#include "records/theme_info_collection.h"

// The four theme collections: one record per theme row, made by Init. The picture lookups answer the
// atlas path and the picture name; turning them into pictures waits for the engine's atlases.
namespace Client::Info::User {

class CardFrontSkinInfo {
public:
    virtual ~CardFrontSkinInfo() = default;
    virtual int cardFrontSkinID() const = 0;
    virtual const std::string& atlasPath() const = 0;
    // The card row's name format filled with the theme's prefix; empty for a card id with no row.
    virtual std::string GetBgSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetMainSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetTypeSpriteNameByCardID(int card_id) const = 0;
    virtual std::string GetNumberSpriteNameByCardID(int card_id) const = 0;
};

class CardFrontSkinInfoImpl final : public CardFrontSkinInfo {
public:
    explicit CardFrontSkinInfoImpl(const Data::Definition::CardFrontSkinData& row);
    int cardFrontSkinID() const override { return state_.id; }
    const std::string& atlasPath() const override { return row_.altasPath(); }
    std::string GetBgSpriteNameByCardID(int card_id) const override;
    std::string GetMainSpriteNameByCardID(int card_id) const override;
    std::string GetTypeSpriteNameByCardID(int card_id) const override;
    std::string GetNumberSpriteNameByCardID(int card_id) const override;
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

private:
    std::string PictureName(int card_id, const std::string& (Data::Definition::CardData::*format)() const) const;

    const Data::Definition::CardFrontSkinData& row_;
    ThemeState state_;
};

class CardFrontSkinInfoManager {
public:
    virtual ~CardFrontSkinInfoManager() = default;
    virtual int selectedCardFrontSkinID() const = 0;
    virtual CardFrontSkinInfo* GetCardFrontSkinInfoByFrontSkinID(int card_front_skin_id) const = 0;
};

class CardFrontSkinInfoManagerImpl final : public UserInfo<CardFrontSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardFrontSkin; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save("card_front_skin_id"); }
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override { records_.Default(); }

    int selectedCardFrontSkinID() const override { return records_.selectedID(); }
    CardFrontSkinInfo* GetCardFrontSkinInfoByFrontSkinID(int id) const override { return records_.ById(id); }

private:
    ThemeInfoCollection<CardFrontSkinInfoImpl> records_;
};

class CardBackSkinInfo {
public:
    virtual ~CardBackSkinInfo() = default;
    virtual int cardBackSkinID() const = 0;
    virtual const std::string& atlasPath() const = 0;
    virtual const std::string& skinSpriteName() const = 0;
};

class CardBackSkinInfoImpl final : public CardBackSkinInfo {
public:
    explicit CardBackSkinInfoImpl(const Data::Definition::CardBackSkinData& row) : row_(row) {
        state_.id = row.cardBackSkinID();
    }
    int cardBackSkinID() const override { return state_.id; }
    const std::string& atlasPath() const override { return row_.atlasPath(); }
    const std::string& skinSpriteName() const override { return row_.skinName(); }
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

private:
    const Data::Definition::CardBackSkinData& row_;
    ThemeState state_;
};

class CardBackSkinInfoManager {
public:
    virtual ~CardBackSkinInfoManager() = default;
    virtual int selectedCardBackSkinID() const = 0;
    virtual CardBackSkinInfo* GetCardBackSkinInfoByBackSkinID(int card_back_skin_id) const = 0;
};

class CardBackSkinInfoManagerImpl final : public UserInfo<CardBackSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardBackSkin; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save("card_back_skin_id"); }
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override { records_.Default(); }

    int selectedCardBackSkinID() const override { return records_.selectedID(); }
    CardBackSkinInfo* GetCardBackSkinInfoByBackSkinID(int id) const override { return records_.ById(id); }

private:
    ThemeInfoCollection<CardBackSkinInfoImpl> records_;
};

class GameBgSkinInfo {
public:
    virtual ~GameBgSkinInfo() = default;
    virtual int gameBgSkinID() const = 0;
    virtual const Data::Definition::GameBgSkinData& data() const = 0;
};

class GameBgSkinInfoImpl final : public GameBgSkinInfo {
public:
    explicit GameBgSkinInfoImpl(const Data::Definition::GameBgSkinData& row) : row_(row) {
        state_.id = row.gameBgSkinID();
    }
    int gameBgSkinID() const override { return state_.id; }
    const Data::Definition::GameBgSkinData& data() const override { return row_; }
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

private:
    const Data::Definition::GameBgSkinData& row_;
    ThemeState state_;
};

class GameBgSkinInfoManager {
public:
    virtual ~GameBgSkinInfoManager() = default;
    virtual int selectedGameBgSkinID() const = 0;
    virtual GameBgSkinInfo* GetGameBgSkinInfoByGameBgSkinID(int game_bg_skin_id) const = 0;
};

class GameBgSkinInfoManagerImpl final : public UserInfo<GameBgSkinInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::GameBgSkin; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save("game_bg_skin_id"); }
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override { records_.Default(); }

    int selectedGameBgSkinID() const override { return records_.selectedID(); }
    GameBgSkinInfo* GetGameBgSkinInfoByGameBgSkinID(int id) const override { return records_.ById(id); }

private:
    ThemeInfoCollection<GameBgSkinInfoImpl> records_;
};

class CardAnimationInfo {
public:
    virtual ~CardAnimationInfo() = default;
    virtual int cardAnimationID() const = 0;
    // Seconds after a card's flight starts at which its fade begins, and the fade's length.
    virtual float fadeStartTime() const = 0;
    virtual float fadeTime() const = 0;
    virtual int bundleCount() const = 0;
    virtual float aniDelay() const = 0;
    virtual float finishTime() const = 0;
    // The template that carries the path description of the flight.
    virtual const std::string& cardAnimationPath() const = 0;
};

class CardAnimationInfoImpl final : public CardAnimationInfo {
public:
    explicit CardAnimationInfoImpl(const Data::Definition::CardAnimationData& row) : row_(row) {
        state_.id = row.cardAnimationID();
    }
    int cardAnimationID() const override { return state_.id; }
    float fadeStartTime() const override { return row_.fadeStartTime(); }
    float fadeTime() const override { return row_.fadeTime(); }
    int bundleCount() const override { return row_.bundleCount(); }
    float aniDelay() const override { return row_.aniDelay(); }
    float finishTime() const override { return row_.finishTime(); }
    const std::string& cardAnimationPath() const override { return row_.cardAnimationPath(); }
    ThemeState& state() { return state_; }
    const ThemeState& state() const { return state_; }

private:
    const Data::Definition::CardAnimationData& row_;
    ThemeState state_;
};

class CardAnimationInfoManager {
public:
    virtual ~CardAnimationInfoManager() = default;
    virtual CardAnimationInfo* selectedCardAnimationInfo() const = 0;
    virtual int selectedCardAnimationID() const = 0;
};

// Only the Spider rows become themes.
class CardAnimationInfoManagerImpl final : public UserInfo<CardAnimationInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::CardAnimation; }
    void Init() override;
    void UnInit() override { records_.Clear(); }
    std::optional<SavedJson> SaveToJsonData() const override { return records_.Save("card_animation_id"); }
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override { records_.Default(); }

    CardAnimationInfo* selectedCardAnimationInfo() const override { return records_.selected(); }
    int selectedCardAnimationID() const override { return records_.selectedID(); }

private:
    ThemeInfoCollection<CardAnimationInfoImpl> records_;
};

}  // namespace Client::Info::User
