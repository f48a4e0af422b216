#pragma once

#include "core/info/user_info.h"

// The remote configuration's record until the remote configuration lands: it keeps no data, saves an
// empty member, accepts any member, and has nothing to default.
namespace Client::Info::User {

class RemoteConfigInfoManager {
public:
    virtual ~RemoteConfigInfoManager() = default;
};

class RemoteConfigInfoManagerImpl final : public UserInfo<RemoteConfigInfoManager> {
public:
    UserInfoType userInfoType() const override { return UserInfoType::RemoteConfig; }
    std::optional<SavedJson> SaveToJsonData() const override { return SavedJson::object(); }
    bool LoadFromJsonData(const LoadedJson* json) override { return json != nullptr; }
};

}  // namespace Client::Info::User
