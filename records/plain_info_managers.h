/*
 * Supplies stateless player-record managers for code that works through the common record
 * interface. Each one joins an empty interface class to one record kind through a shared template,
 * which answers for the kind, the save and the load.
 */
#pragma once

#include "core/info/user_info.h"

// Player-record managers whose contents come with the player-records work; until then each keeps no
// data: it saves an empty member, accepts any member, and has nothing to default.
namespace Client::Info::User {

// The kind is a template argument, so no constructor or member is needed to hold it.
template <class TInterface, UserInfoType kType>
class PlainUserInfo : public UserInfo<TInterface> {
public:
    using typename UserInfo<>::SavedJson;
    using typename UserInfo<>::LoadedJson;

    UserInfoType userInfoType() const override { return kType; }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
    // Only a null pointer is refused; the content is not looked at, so a member of any JSON type
    // is accepted.
    bool LoadFromJsonData(const LoadedJson* json) override { return json != nullptr; }
};

class CurrencyInfoManager {
public:
    virtual ~CurrencyInfoManager() = default;
};
class GameRecordInfoManager {
public:
    virtual ~GameRecordInfoManager() = default;
};
class RankingInfoManager {
public:
    virtual ~RankingInfoManager() = default;
};
class DailyQuestInfoManager {
public:
    virtual ~DailyQuestInfoManager() = default;
};
class LevelChallengeInfoManager {
public:
    virtual ~LevelChallengeInfoManager() = default;
};
class AchievementInfoManager {
public:
    virtual ~AchievementInfoManager() = default;
};

// Each class must name its own kind: two classes sharing one would report the same userInfoType().
class CurrencyInfoManagerImpl final : public PlainUserInfo<CurrencyInfoManager, UserInfoType::Currency> {};
class GameRecordInfoManagerImpl final : public PlainUserInfo<GameRecordInfoManager, UserInfoType::GameRecord> {};
class RankingInfoManagerImpl final : public PlainUserInfo<RankingInfoManager, UserInfoType::Ranking> {};
class DailyQuestInfoManagerImpl final : public PlainUserInfo<DailyQuestInfoManager, UserInfoType::DailyQuest> {};
class LevelChallengeInfoManagerImpl final
    : public PlainUserInfo<LevelChallengeInfoManager, UserInfoType::LevelChallenge> {};
class AchievementInfoManagerImpl final : public PlainUserInfo<AchievementInfoManager, UserInfoType::Achievement> {};

}  // namespace Client::Info::User
