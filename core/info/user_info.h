/*
 * Sets the contract for player-record managers and publishes one object per interface.
 * UserInfoManager drives them all through the base UserInfo<void>, while a concrete manager
 * derives from UserInfo<TInterface> and so implements TInterface too. InitInstance publishes the
 * object; UnInitInstance or destruction withdraws it.
 */
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/data/definition_enums.h"

namespace Client::Info {

// The order matters: UserInfoManager keeps its factories in a map keyed by this type, and builds,
// initialises and saves the managers in that order.
enum class UserInfoType {
    Avatar = 0, Currency, CardFrontSkin, CardBackSkin, GameBgSkin, CardAnimation, GameStatistics, GameRecord,
    OtherGame, RemoteConfig, Ranking, DailyQuest, DailyChallenge, LevelChallenge, Achievement, SpiderLevel
};

inline Data::Definition::EnumEntryList<UserInfoType> EnumEntries(UserInfoType) {
    using U = UserInfoType;
    static constexpr std::array<std::pair<U, std::string_view>, 16> kEntries{{
        {U::Avatar, "Avatar"}, {U::Currency, "Currency"}, {U::CardFrontSkin, "CardFrontSkin"},
        {U::CardBackSkin, "CardBackSkin"}, {U::GameBgSkin, "GameBgSkin"}, {U::CardAnimation, "CardAnimation"},
        {U::GameStatistics, "GameStatistics"}, {U::GameRecord, "GameRecord"}, {U::OtherGame, "OtherGame"},
        {U::RemoteConfig, "RemoteConfig"}, {U::Ranking, "Ranking"}, {U::DailyQuest, "DailyQuest"},
        {U::DailyChallenge, "DailyChallenge"}, {U::LevelChallenge, "LevelChallenge"}, {U::Achievement, "Achievement"},
        {U::SpiderLevel, "SpiderLevel"}}};
    return kEntries;
}

// Declared ahead because the general form derives from the void specialisation, which must be
// complete first. The default argument makes UserInfo<> mean that base.
template <class TInterface = void>
class UserInfo;

// Base of every player-record manager.
template <>
class UserInfo<void> {
public:
    using SavedJson = nlohmann::ordered_json;
    using LoadedJson = nlohmann::json;

    virtual ~UserInfo() = default;
    virtual UserInfoType userInfoType() const = 0;
    virtual void InitInstance() = 0;
    virtual void UnInitInstance() = 0;
    virtual void Init() {}
    virtual void UnInit() {}
    // An empty result keeps this manager out of the server document.
    virtual std::optional<SavedJson> SaveToServerData() const { return std::nullopt; }
    virtual bool LoadFromServerData(const LoadedJson*) { return true; }
    // This manager's member of the player-records document; none leaves it out.
    virtual std::optional<SavedJson> SaveToJsonData() const = 0;
    // False when given none (the manager then takes its defaults); otherwise reads the keys present.
    virtual bool LoadFromJsonData(const LoadedJson* json) = 0;
    virtual void DefaultSetting() {}
};

// A manager that is the single published instance of its interface while registered.
template <class TInterface>
class UserInfo : public UserInfo<void>, public TInterface {
public:
    static TInterface* instance() { return instance_; }
    static bool IsInvalid() { return instance_ == nullptr; }

    // The latest call wins and replaces an instance published earlier.
    void InitInstance() override { instance_ = this; }
    void UnInitInstance() override {
        // An object that has been replaced must not withdraw its successor.
        if (instance_ == this) instance_ = nullptr;
    }
    // The derived part is already gone here, so this class's own version runs, and instance() is
    // not left dangling.
    ~UserInfo() override { UnInitInstance(); }

private:
    static inline TInterface* instance_ = nullptr;
};

}  // namespace Client::Info
