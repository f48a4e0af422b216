/*
 * Ties fifteen player-record types to creators for their manager classes. It builds no manager
 * itself; it hands UserInfoManager a function that can make one.
 */
#include "records/user_info_registration.h"

#include "core/info/user_info_manager.h"
#include "records/achievement_info_manager.h"
#include "records/avatar_info_manager.h"
#include "records/currency_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/daily_quest_info_manager.h"
#include "records/game_record_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/level_challenge_info_manager.h"
#include "records/ranking_info_manager.h"
#include "records/remote_config_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "records/theme_info_managers.h"

namespace Client::Info::User {
namespace {

// T needs a default constructor. Nothing here ties the enum value to the class, so a wrong pairing
// is not caught by this template and each line below has to be checked by eye.
template <class T>
void Add(UserInfoType type) {
    // The lambda captures nothing, so it stays valid after this call, and each run makes a new
    // manager owned by whoever receives it.
    UserInfoManager::Register(type, [] { return std::make_unique<T>(); });
}

}  // namespace

// A new manager needs its own line here, with a UserInfoType that no other line uses.
void RegisterUserInfos() {
    Add<AvatarInfoManagerImpl>(UserInfoType::Avatar);
    Add<CurrencyInfoManagerImpl>(UserInfoType::Currency);
    Add<CardFrontSkinInfoManagerImpl>(UserInfoType::CardFrontSkin);
    Add<CardBackSkinInfoManagerImpl>(UserInfoType::CardBackSkin);
    Add<GameBgSkinInfoManagerImpl>(UserInfoType::GameBgSkin);
    Add<CardAnimationInfoManagerImpl>(UserInfoType::CardAnimation);
    Add<GameStatisticsInfoManagerImpl>(UserInfoType::GameStatistics);
    Add<GameRecordInfoManagerImpl>(UserInfoType::GameRecord);
    Add<RemoteConfigInfoManagerImpl>(UserInfoType::RemoteConfig);
    Add<RankingInfoManagerImpl>(UserInfoType::Ranking);
    Add<DailyQuestInfoManagerImpl>(UserInfoType::DailyQuest);
    Add<DailyChallengeInfoManagerImpl>(UserInfoType::DailyChallenge);
    Add<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge);
    Add<AchievementInfoManagerImpl>(UserInfoType::Achievement);
    Add<SpiderLevelInfoManagerImpl>(UserInfoType::SpiderLevel);
}

}  // namespace Client::Info::User
