/*
 * Builds the player-record managers from registered factories and joins their JSON into one
 * document for local saving and another for the server. Factories must be registered before Init
 * first builds the managers, and Init must precede loading, because a load reaches just the
 * managers already built. Each manager's data sits under the name of its type. Both save methods
 * return an empty text until a load or DefaultSetting has set loaded_.
 */
#include "core/info/user_info_manager.h"

#include "core/base/extend_method.h"
#include "core/data/definition_data_manager.h"
#include "engine/base/log.h"

namespace Client::Info {
namespace {

constexpr std::string_view kLogCategory = "UserInfoManager";

std::string Dump(const nlohmann::ordered_json& json) {
    // Invalid UTF-8, for instance in a nick name, is replaced here instead of making dump throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

UserInfoManager::UserInfoManager() {
    if (instance_ == nullptr) instance_ = this;
}

UserInfoManager::~UserInfoManager() {
    // Runs while the managers still exist; the members are destroyed after this body.
    UnInit();
    if (instance_ == this) instance_ = nullptr;
}

std::map<UserInfoType, UserInfoManager::Factory>& UserInfoManager::MutableRegistry() {
    // Created on first use, so Register also works from static initialisers in other source files,
    // whatever their order.
    static std::map<UserInfoType, Factory> registry;
    return registry;
}

// A second factory for a type replaces the first, but managers already built are not affected.
void UserInfoManager::Register(UserInfoType type, Factory factory) { MutableRegistry()[type] = std::move(factory); }
void UserInfoManager::ClearRegistry() { MutableRegistry().clear(); }
const std::map<UserInfoType, UserInfoManager::Factory>& UserInfoManager::Registry() { return MutableRegistry(); }

void UserInfoManager::Init() {
    const auto* tables = Data::DefinitionDataManager::instance();
    if (tables == nullptr || !tables->isLoaded()) {
        engine::Log::Warn(kLogCategory, "definition tables not loaded; player records not initialised");
        // inited_ stays false, and Init can be called again once the tables are loaded.
        return;
    }
    // Managers are built once and outlive UnInit; a later Init starts the same objects again.
    if (info_list_.empty()) {
        // The registry is ordered by type, so the list is too.
        for (const auto& [type, factory] : Registry()) {
            auto info = factory();
            info_dict_[info->userInfoType()] = info.get();
            info_list_.push_back(std::move(info));
        }
    }
    // Two passes, so that every manager is published before the first Init runs and one may reach
    // another through instance().
    for (auto& info : info_list_) info->InitInstance();
    for (auto& info : info_list_) info->Init();
    inited_ = true;
}

void UserInfoManager::UnInit() {
    // The mirror of Init: all managers are still published while each one shuts down.
    for (auto& info : info_list_) info->UnInit();
    for (auto& info : info_list_) info->UnInitInstance();
    inited_ = false;
    loaded_ = false;
}

std::string UserInfoManager::SaveToJsonText() const {
    if (!loaded_) return {};
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["agree"] = agree_terms_;
    // Written as a constant and not read back: LoadFromJsonText clears first_login_ itself.
    json["first_login"] = false;
    json["user_id"] = user_id_;
    json["nick_name"] = nick_name_;
    for (const auto& info : info_list_) {
        if (auto member = info->SaveToJsonData()) json[std::string(ExtendMethod::EnumName(info->userInfoType()))] = std::move(*member);
    }
    return Dump(json);
}

bool UserInfoManager::LoadFromJsonText(std::string_view text) {
    if (text.empty()) return false;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kLogCategory, "player records are not a JSON object");
        return false;
    }
    // DefaultSetting also sets loaded_, so a load after it is refused too, until UnInit clears the
    // flag.
    if (loaded_) {
        engine::Log::Warn(kLogCategory, "player records already loaded; second load refused");
        return false;
    }
    // For these three keys a value of the wrong kind is skipped and the current one stays.
    if (auto it = json.find("agree"); it != json.end() && it->is_boolean()) agree_terms_ = it->get<bool>();
    if (auto it = json.find("user_id"); it != json.end() && it->is_string()) user_id_ = it->get<std::string>();
    if (auto it = json.find("nick_name"); it != json.end() && it->is_string()) nick_name_ = it->get<std::string>();
    for (auto& info : info_list_) {
        const auto it = json.find(ExtendMethod::EnumName(info->userInfoType()));
        // An empty object is what earlier builds wrote for every member they did not fill: defaults.
        const nlohmann::json* member = it != json.end() && it->is_object() && !it->empty() ? &*it : nullptr;
        if (it != json.end() && !it->is_object()) {
            engine::Log::Warn(kLogCategory, "member \"" + std::string(ExtendMethod::EnumName(info->userInfoType())) +
                                                "\" is not an object; defaults used");
        }
        if (!info->LoadFromJsonData(member)) info->DefaultSetting();
    }
    loaded_ = true;
    first_login_ = false;
    return true;
}

void UserInfoManager::DefaultSetting() {
    // Records already in use are first reset through UnInit and Init, so old values do not mix
    // with the defaults. The instances stay published, and the user id, nick name and agreement
    // are not touched.
    if (loaded_) {
        for (auto& info : info_list_) {
            info->UnInit();
            info->Init();
        }
        loaded_ = false;
    }
    for (auto& info : info_list_) info->DefaultSetting();
    loaded_ = true;
    first_login_ = true;
}

std::string UserInfoManager::SaveToServerData() const {
    if (!loaded_) return {};
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["nick_name"] = nick_name_;
    for (const auto& info : info_list_) {
        if (auto member = info->SaveToServerData()) json[std::string(ExtendMethod::EnumName(info->userInfoType()))] = std::move(*member);
    }
    return Dump(json);
}

// Unlike LoadFromJsonText, this is accepted when records are already loaded. A manager whose
// member is absent or not an object is not called and keeps its state.
bool UserInfoManager::LoadFromServerData(std::string_view text) {
    if (text.empty()) return false;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    for (auto& info : info_list_) {
        const auto it = json.find(ExtendMethod::EnumName(info->userInfoType()));
        if (it != json.end() && it->is_object()) info->LoadFromServerData(&*it);
    }
    // Set even if no local load came before, so both save methods work from here on.
    loaded_ = true;
    first_login_ = false;
    return true;
}

}  // namespace Client::Info
