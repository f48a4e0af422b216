/*
 * Takes in a remote configuration document and keeps the result as a saved record. A remote
 * document passes size and syntax checks, then a version gate decides whether its main part is
 * applied; the app list and ad list go on to the two owned managers. Saving and loading use a
 * separate set of lower-case keys, and restoring the version there is what keeps an already
 * applied document from being applied again after a restart.
 */
#include "records/remote_config_info_manager.h"

#include "engine/base/log.h"
#include "records/strict_json.h"

namespace Client::Info::User {
namespace {
constexpr std::string_view kCategory = "remote_config";
}

void RemoteConfigInfoManagerImpl::Init() {
    other_game_info_manager_.Init();
    adv_control_info_manager_.Init();
}

void RemoteConfigInfoManagerImpl::UnInit() {
    other_game_info_manager_.UnInit();
    adv_control_info_manager_.UnInit();
}

// Forwards to the owned managers only; this class's own fields get their defaults from their
// initialisers.
void RemoteConfigInfoManagerImpl::DefaultSetting() {
    other_game_info_manager_.DefaultSetting();
    adv_control_info_manager_.DefaultSetting();
}

// A date text that does not parse gives the default date, logged; an absent key keeps `current`.
DateTime RemoteConfigInfoManagerImpl::ReadDate(const LoadedJson& json, std::string_view key, const DateTime& current) {
    const LoadedJson* member = StrictJson::Member(&json, key);
    if (member == nullptr) return current;
    // A value that is no text ends at the default date too, just like a text that cannot be
    // parsed.
    if (member->is_string()) {
        if (auto date = DateTime::Parse(member->get_ref<const std::string&>())) return *date;
    }
    engine::Log::Warn(kCategory, "\"" + std::string(key) + "\" is not a date; " + kDefaultReservation.ToText() + " is taken");
    return kDefaultReservation;
}

bool RemoteConfigInfoManagerImpl::LoadFromRemoteConfigData(std::string_view json_text) {
    if (json_text.empty()) return false;
    // Checked before parsing, so an oversized text costs no parse work. Exactly 262144 bytes still
    // pass.
    if (json_text.size() > kMaxDocumentBytes) {
        engine::Log::Error(kCategory, "remote document of " + std::to_string(json_text.size()) + " bytes refused");
        return false;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next test catches along with valid JSON that is an array or a plain value.
    const LoadedJson json = LoadedJson::parse(json_text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(kCategory, "remote document is not a JSON object; nothing applied");
        return false;
    }
    // A missing version counts as 0, which cannot pass the gate below once the stored version is 0
    // or higher.
    const int version = StrictJson::Int(&json, "Version").value_or(0);
    if (auto v = StrictJson::String(&json, "UID")) uid_ = std::move(*v);
    if (auto v = StrictJson::Int(&json, "EndServices")) EndServices_ = *v;
    // Strictly newer only: with 3 stored, another document of version 3 is skipped and version 4
    // is applied. The version is stored before the parts are read, so a part absent from this
    // document is not picked up from a later one of equal version.
    if (version_ < version) {
        version_ = version;
        if (auto on = StrictJson::Switch(&json, "Leaderboard")) showable_readerboard_ = *on;
        visible_pre_reward_time_ = ReadDate(json, "Reservation", visible_pre_reward_time_);
        other_game_info_manager_.CreateOtherGameInfoFromRemoteConfigData(StrictJson::Object(&json, "AppList"));
        adv_control_info_manager_.CreateAdvControlInfoFromRemoteConfigData(StrictJson::Object(&json, "AdList"));
    }
    // Runs for every accepted document, even when the version gate skipped the lists.
    other_game_info_manager_.DownloadImage();
    return true;
}

// EndServices_ is not written, so a restart begins with 0 until a remote document sets it.
std::optional<UserInfo<>::SavedJson> RemoteConfigInfoManagerImpl::SaveToJsonData() const {
    SavedJson json = SavedJson::object();
    json["version"] = version_;
    json["uid"] = uid_;
    json["reservation"] = visible_pre_reward_time_.ToText();
    json["showable_readerboard"] = showable_readerboard_;
    json["other_game_info"] = other_game_info_manager_.SaveToJsonData();
    json["adv_control_info"] = adv_control_info_manager_.SaveToJsonData();
    return json;
}

bool RemoteConfigInfoManagerImpl::LoadFromJsonData(const LoadedJson* json) {
    // An empty member, written by earlier builds, loads as the defaults.
    if (json == nullptr || !json->is_object() || json->empty()) return false;
    if (auto v = StrictJson::Int(json, "version")) version_ = *v;
    if (auto v = StrictJson::String(json, "uid")) uid_ = std::move(*v);
    // Passing the present value keeps it when the key is absent; an unreadable date gives the
    // default.
    visible_pre_reward_time_ = ReadDate(*json, "reservation", visible_pre_reward_time_);
    if (auto v = StrictJson::Bool(json, "showable_readerboard")) showable_readerboard_ = *v;
    other_game_info_manager_.LoadFromJsonData(StrictJson::Object(json, "other_game_info"));
    adv_control_info_manager_.LoadFromJsonData(StrictJson::Object(json, "adv_control_info"));
    return true;
}

}  // namespace Client::Info::User
