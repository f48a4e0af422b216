#pragma once

#include <string>
#include <string_view>

#include "core/info/date_time.h"
#include "core/info/user_info.h"
#include "records/adv_control_info_manager.h"
#include "records/other_game_info_manager.h"

namespace Client::Info::User {

class RemoteConfigInfoManager {
public:
    virtual ~RemoteConfigInfoManager() = default;
    virtual const std::string& uid() const = 0;
    // Now is earlier than the pre-reward date.
    virtual bool isVisiblePreReward() const = 0;
    virtual bool isVisibleLeaderboard() const = 0;
    virtual OtherGameInfoManager* otherGameInfoManager() = 0;
    virtual AdvControlInfoManager* advControlInfoManager() = 0;
    // Applies a remote configuration document; false, changing nothing, for an empty text or one that
    // is not a JSON object. A version not above the stored one changes only "UID" and "EndServices".
    virtual bool LoadFromRemoteConfigData(std::string_view json_text) = 0;
};

// The remote configuration record: version, A/B user id, leaderboard switch, pre-reward date, and the
// cross-promotion list and pacing rules it owns, saved as the member "RemoteConfig".
class RemoteConfigInfoManagerImpl final : public UserInfo<RemoteConfigInfoManager> {
public:
    static constexpr DateTime kDefaultReservation{2020, 7, 31, 0, 0, 0};
    // Remote documents larger than this are refused.
    static constexpr size_t kMaxDocumentBytes = 256u << 10;

    UserInfoType userInfoType() const override { return UserInfoType::RemoteConfig; }
    void Init() override;
    void UnInit() override;
    std::optional<SavedJson> SaveToServerData() const override { return std::nullopt; }
    bool LoadFromServerData(const LoadedJson*) override { return true; }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override;

    const std::string& uid() const override { return uid_; }
    bool isVisiblePreReward() const override { return DateTime::Now() < visible_pre_reward_time_; }
    bool isVisibleLeaderboard() const override { return showable_readerboard_; }
    OtherGameInfoManager* otherGameInfoManager() override { return &other_game_info_manager_; }
    AdvControlInfoManager* advControlInfoManager() override { return &adv_control_info_manager_; }
    bool LoadFromRemoteConfigData(std::string_view json_text) override;

    int EndServices() const { return EndServices_; }
    void SetEndServices(int value) { EndServices_ = value; }
    int version() const { return version_; }
    const DateTime& visiblePreRewardTime() const { return visible_pre_reward_time_; }
    OtherGameInfoManagerImpl& otherGames() { return other_game_info_manager_; }
    AdvControlInfoManagerImpl& pacing() { return adv_control_info_manager_; }

private:
    static DateTime ReadDate(const LoadedJson& json, std::string_view key, const DateTime& current);

    int version_ = 0;
    std::string uid_;
    int EndServices_ = 0;
    OtherGameInfoManagerImpl other_game_info_manager_;
    AdvControlInfoManagerImpl adv_control_info_manager_;
    DateTime visible_pre_reward_time_ = kDefaultReservation;
    bool showable_readerboard_ = true;
};

}  // namespace Client::Info::User
