#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/avatar_data_manager.h"
#include "core/info/user_info.h"

namespace Client::Info::User {

// The profile of one player: theme changes, the rate prompt, rewarded-ad counts and hint credits,
// and the previous game's play record.
class AvatarInfo {
public:
    virtual ~AvatarInfo() = default;
    virtual int uniqueID() const = 0;
    virtual int avatarID() const = 0;
    virtual int changeThemeCount() const = 0;
    // Whether the rate prompt is due; false when the profile's avatar has no row.
    virtual bool isReviewable() const = 0;
    virtual const std::string& prevGamePlayData() const = 0;
    // The cached avatar row; none when the id has no row.
    virtual const Data::Definition::AvatarData* avatarData() const = 0;
    virtual int WatchADCount() const = 0;
    virtual void SetWatchADCount(int count) = 0;
    virtual int HintCountAD() const = 0;
    virtual void SetHintCountAD(int count) = 0;
    virtual void ChangeThemeCountUp() = 0;
    virtual void LateReview() = 0;
    virtual void Review() = 0;
    // The previous game's play record as text; saved with the profile.
    virtual void SetPrevGamePlayData(std::string text) = 0;
};

class AvatarInfoImpl final : public AvatarInfo {
public:
    AvatarInfoImpl(int unique_id, int avatar_id) : unique_id_(unique_id), avatar_id_(avatar_id) {}

    int uniqueID() const override { return unique_id_; }
    int avatarID() const override { return avatar_id_; }
    int changeThemeCount() const override { return change_theme_count_; }
    bool isReviewable() const override;
    const std::string& prevGamePlayData() const override { return prev_game_play_data_; }
    const Data::Definition::AvatarData* avatarData() const override;
    int WatchADCount() const override { return watch_ad_count_; }
    void SetWatchADCount(int count) override { watch_ad_count_ = count; }
    int HintCountAD() const override { return hint_count_ad_; }
    void SetHintCountAD(int count) override { hint_count_ad_ = count; }
    void ChangeThemeCountUp() override;
    void LateReview() override { late_ = true; }
    void Review() override { reviewed_ = true; }
    void SetPrevGamePlayData(std::string text) override { prev_game_play_data_ = std::move(text); }

    // The rule over lifetime plays and clears, apart from the statistics.
    static bool IsReviewable(bool reviewed, bool late, int plays, int clears, const Data::Definition::AvatarData* row);

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json, const std::string& path);

private:
    int unique_id_ = 0;
    int avatar_id_ = 0;
    int change_theme_count_ = 0;
    bool reviewed_ = false;
    bool late_ = false;
    std::string prev_game_play_data_;
    mutable const Data::Definition::AvatarData* avatar_data_ = nullptr;
    int watch_ad_count_ = 0;
    int hint_count_ad_ = 0;
};

class AvatarInfoManager {
public:
    virtual ~AvatarInfoManager() = default;
    // None only before the defaults or a load.
    virtual AvatarInfo* selectedAvatarInfo() const = 0;
    virtual int GetCountOfAvatarInfo() const = 0;
    virtual AvatarInfo* GetAvatarInfoByIndex(int index) const = 0;
    virtual AvatarInfo* GetAvatarInfoByUniqueID(int uid) const = 0;
    // None for an avatar id without a row.
    virtual AvatarInfo* CreateAvatarInfo(int avatar_id) = 0;
    virtual void DestroyAvatarInfo(int uid) = 0;
    virtual void SelectAvatarInfo(int uid) = 0;
};

// The profiles saved under "Avatar". After a load one profile is always selected.
class AvatarInfoManagerImpl final : public UserInfo<AvatarInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::Avatar; }
    void UnInit() override;
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    // One profile from the first avatar row, selected.
    void DefaultSetting() override;

    AvatarInfo* selectedAvatarInfo() const override { return selected_; }
    int GetCountOfAvatarInfo() const override { return static_cast<int>(info_list_.size()); }
    AvatarInfo* GetAvatarInfoByIndex(int index) const override;
    AvatarInfo* GetAvatarInfoByUniqueID(int uid) const override;
    AvatarInfo* CreateAvatarInfo(int avatar_id) override;
    void DestroyAvatarInfo(int uid) override;
    void SelectAvatarInfo(int uid) override;

private:
    AvatarInfoImpl* Add(std::unique_ptr<AvatarInfoImpl> info);

    int id_count_ = 0;
    std::vector<std::unique_ptr<AvatarInfoImpl>> info_list_;
    std::unordered_map<int, AvatarInfoImpl*> info_dict_;
    AvatarInfoImpl* selected_ = nullptr;
};

}  // namespace Client::Info::User
