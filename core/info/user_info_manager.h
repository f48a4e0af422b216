#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/info/user_info.h"

namespace Client::Info {

// Registry of the player-record managers and the player-records document. Managers come from a static
// registration by type (the records layer registers its own); the single instance registers itself on
// construction.
class UserInfoManager {
public:
    using Factory = std::function<std::unique_ptr<UserInfo<>>()>;

    UserInfoManager();
    ~UserInfoManager();
    UserInfoManager(const UserInfoManager&) = delete;
    UserInfoManager& operator=(const UserInfoManager&) = delete;

    static UserInfoManager* instance() { return instance_; }

    static void Register(UserInfoType type, Factory factory);
    static void ClearRegistry();
    static const std::map<UserInfoType, Factory>& Registry();

    // Does nothing until the definition tables are loaded.
    void Init();
    void UnInit();
    std::string SaveToJsonText() const;
    // A member that is absent, empty ({}) or not an object reaches its manager as none, so the
    // manager takes its defaults.
    bool LoadFromJsonText(std::string_view text);
    void DefaultSetting();
    std::string SaveToServerData() const;
    bool LoadFromServerData(std::string_view text);

    void AgreeTerms(bool agree) { agree_terms_ = agree; }

    template <class T>
    T* GetUserInfoByUserInfoType(UserInfoType type) const {
        auto it = info_dict_.find(type);
        return it == info_dict_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    const std::vector<std::unique_ptr<UserInfo<>>>& infoList() const { return info_list_; }

    bool isInited() const { return inited_; }
    bool isLoaded() const { return loaded_; }
    bool isAgreeTerms() const { return agree_terms_; }
    bool isFirstLogin() const { return first_login_; }
    void SetFirstLogin(bool value) { first_login_ = value; }
    const std::string& userID() const { return user_id_; }
    void SetUserID(std::string id) { user_id_ = std::move(id); }
    const std::string& nickName() const { return nick_name_; }
    void SetNickName(std::string name) { nick_name_ = std::move(name); }
    bool isGuest() const { return user_id_.empty(); }

private:
    static std::map<UserInfoType, Factory>& MutableRegistry();
    static inline UserInfoManager* instance_ = nullptr;

    bool inited_ = false;
    bool loaded_ = false;
    bool first_login_ = true;
    bool agree_terms_ = false;
    std::string user_id_;
    std::string nick_name_;
    std::vector<std::unique_ptr<UserInfo<>>> info_list_;
    std::map<UserInfoType, UserInfo<>*> info_dict_;
};

}  // namespace Client::Info
