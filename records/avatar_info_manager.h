#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/info/user_info.h"

namespace Client::Info::User {

// The profile of one player.
class AvatarInfo {
public:
    virtual ~AvatarInfo() = default;
    virtual int uniqueID() const = 0;
    virtual int avatarID() const = 0;
    virtual const std::string& prevGamePlayData() const = 0;
    // The previous game's play record as text; saved with the profile.
    virtual void SetPrevGamePlayData(std::string text) = 0;
    // Hints won by a rewarded video, for the deal in progress.
    virtual int hintCountAD() const = 0;
    virtual void SetHintCountAD(int count) = 0;
    virtual bool isReviewable() const = 0;
    virtual void ChangeThemeCountUp() = 0;
};

class AvatarInfoImpl final : public AvatarInfo {
public:
    AvatarInfoImpl(int unique_id, int avatar_id) : unique_id_(unique_id), avatar_id_(avatar_id) {}
    int uniqueID() const override { return unique_id_; }
    int avatarID() const override { return avatar_id_; }
    const std::string& prevGamePlayData() const override { return prev_game_play_data_; }
    void SetPrevGamePlayData(std::string text) override { prev_game_play_data_ = std::move(text); }
    int hintCountAD() const override { return hint_count_ad_; }
    void SetHintCountAD(int count) override { hint_count_ad_ = count < 0 ? 0 : count; }
    bool isReviewable() const override { return false; }
    void ChangeThemeCountUp() override { ++change_theme_count_; }
    int changeThemeCount() const { return change_theme_count_; }

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json);

private:
    int unique_id_ = 0;
    int avatar_id_ = 0;
    std::string prev_game_play_data_;
    int hint_count_ad_ = 0;
    int change_theme_count_ = 0;
};

class AvatarInfoManager {
public:
    virtual ~AvatarInfoManager() = default;
    // None until the defaults or a load made a profile.
    virtual AvatarInfo* selectedAvatarInfo() const = 0;
};

class AvatarInfoManagerImpl final : public UserInfo<AvatarInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::Avatar; }
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    // One profile from the first avatar row, selected.
    void DefaultSetting() override;

    AvatarInfo* selectedAvatarInfo() const override { return selected_; }

private:
    int id_count_ = 0;
    std::vector<std::unique_ptr<AvatarInfoImpl>> info_list_;
    std::unordered_map<int, AvatarInfoImpl*> info_dict_;
    AvatarInfoImpl* selected_ = nullptr;
};

}  // namespace Client::Info::User
