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
};

class AvatarInfoImpl final : public AvatarInfo {
public:
    AvatarInfoImpl(int unique_id, int avatar_id) : unique_id_(unique_id), avatar_id_(avatar_id) {}
    int uniqueID() const override { return unique_id_; }
    int avatarID() const override { return avatar_id_; }
    const std::string& prevGamePlayData() const override { return prev_game_play_data_; }
    void SetPrevGamePlayData(std::string text) override { prev_game_play_data_ = std::move(text); }

    nlohmann::ordered_json SaveToJsonData() const;
    void LoadFromJsonData(const nlohmann::json& json);

private:
    int unique_id_ = 0;
    int avatar_id_ = 0;
    std::string prev_game_play_data_;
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
