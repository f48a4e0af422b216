#include "records/user_info_registration.h"

#include "core/info/user_info_manager.h"
#include "records/avatar_info_manager.h"
#include "records/plain_info_managers.h"
#include "records/progress_info_managers.h"
#include "records/remote_config_info_manager.h"
#include "records/theme_info_managers.h"

namespace Client::Info::User {
namespace {

template <class T>
void Add(UserInfoType type) {
    UserInfoManager::Register(type, [] { return std::make_unique<T>(); });
}

}  // namespace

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
