/*
 * Builds the helper's settings in layers: the built-in defaults, then the packaged resource, then
 * an optional override file in the data folder. Each layer goes through the same Apply, which
 * changes only the fields that its JSON names with the expected type, so a short override can
 * replace a single value. The order matters, because the later layer wins. A missing or malformed
 * layer is logged and skipped, and loading still returns a usable object. Whether the fields
 * needed at start-up are filled is a separate question, asked afterwards through
 * MissingStartUpFields.
 */
#include "services/kv_app_helper_setting.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "helper";
using nlohmann::json;

// The Read overloads share one rule: a key that is absent or has another type leaves the target as
// it was. This is what lets the layers add up.
void Read(const json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
void Read(const json& j, const char* key, Secret& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = Secret(it->get<std::string>());
}
void Read(const json& j, const char* key, bool& out) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
}
// Integers count as numbers too, so 15 is read as 15.0.
void Read(const json& j, const char* key, double& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number()) out = it->get<double>();
}
void Read(const json& j, const char* key, std::vector<std::string>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    // A given array replaces the whole list and is not appended to it. Items that are not strings
    // are left out: ["a", 5, "b"] gives a and b, and an empty array empties the list.
    out.clear();
    for (const auto& item : *it) {
        if (item.is_string()) out.push_back(item.get<std::string>());
    }
}
void Read(const json& j, const char* key, std::vector<Secret>& out) {
    std::vector<std::string> texts;
    // The current values are copied in first, because the text overload leaves its target alone
    // when the key is absent; starting from an empty list would then wipe the secrets.
    for (const auto& s : out) texts.push_back(s.reveal());
    Read(j, key, texts);
    out.clear();
    for (auto& t : texts) out.emplace_back(std::move(t));
}

}  // namespace

bool KV_AppHelper_Setting::Apply(std::string_view text, std::string_view origin) {
    // With exceptions switched off, broken text gives a discarded value, which is not an object;
    // the next test thus catches syntax errors and wrong top-level types before any field is
    // changed.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error(kCategory, "settings " + std::string(origin) + " are not a JSON object; ignored");
        return false;
    }
    Read(j, "PackageName", PackageName);
    Read(j, "AppsFlyerDevKey", AppsFlyerDevKey);
    Read(j, "IOS_AppID", IOS_AppID);
    Read(j, "UseAuto_PlatformLogin", UseAuto_PlatformLogin);
    Read(j, "UseLocalPush", UseLocalPush);
    Read(j, "AdMob_Reward_ID_AOS", AdMob_Reward_ID_AOS);
    Read(j, "AdMob_Interstitial_ID_AOS", AdMob_Interstitial_ID_AOS);
    Read(j, "AdMob_Banner_ID_AOS", AdMob_Banner_ID_AOS);
    Read(j, "AdMob_Reward_ID_IOS", AdMob_Reward_ID_IOS);
    Read(j, "AdMob_Interstitial_ID_IOS", AdMob_Interstitial_ID_IOS);
    Read(j, "AdMob_Banner_ID_IOS", AdMob_Banner_ID_IOS);
    if (auto it = j.find("Default_Remote_Config"); it != j.end() && it->is_array()) {
        // The defaults of an earlier layer are dropped as a whole, not merged by key. Items that
        // are no objects are skipped, but an object without "key" or "val" is still added.
        Default_Remote_Config.clear();
        for (const auto& item : *it) {
            if (!item.is_object()) continue;
            RemoteConfigData data;
            Read(item, "key", data.key);
            Read(item, "val", data.val);
            Default_Remote_Config.push_back(std::move(data));
        }
    }
    Read(j, "Url_DB", Url_DB);
    // These fields are read only inside the "services" object; at the top level of the file they
    // have no effect.
    if (auto it = j.find("services"); it != j.end() && it->is_object()) {
        const json& s = *it;
        Read(s, "AndroidAppKey", AndroidAppKey);
        Read(s, "IOSAppKey", IOSAppKey);
        if (auto a = s.find("attribution"); a != s.end() && a->is_object()) {
            Read(*a, "app_token", attribution.app_token);
            Read(*a, "log_level", attribution.log_level);
            Read(*a, "environment", attribution.environment);
            Read(*a, "send_in_background", attribution.send_in_background);
            Read(*a, "event_buffering", attribution.event_buffering);
            Read(*a, "deferred_deep_link", attribution.deferred_deep_link);
            Read(*a, "tokens", attribution.tokens);
        }
        Read(s, "ads_test_device_ids", ads_test_device_ids);
        Read(s, "url_worldtime", url_worldtime);
        Read(s, "url_ipcountry", url_ipcountry);
        Read(s, "url_moregame", url_moregame);
        Read(s, "url_config", url_config);
        Read(s, "support_mail", support_mail);
        Read(s, "support_mail_cs", support_mail_cs);
        Read(s, "policy_url_1_ko", policy_url_1_ko);
        Read(s, "policy_url_2_ko", policy_url_2_ko);
        Read(s, "policy_url_1", policy_url_1);
        Read(s, "policy_url_2", policy_url_2);
        Read(s, "ad_show_timeout_s", ad_show_timeout_s);
        // Runs whenever "services" is present, even without this key. Zero, negative values and
        // anything above 3600 become 15 s, while 3600 itself is kept. MoveInterstitial relies on a
        // positive limit: with zero it would report a show as failed at its first check.
        if (!(ad_show_timeout_s > 0.0) || ad_show_timeout_s > 3600.0) ad_show_timeout_s = 15.0;
    }
    return true;
}

// Does not fail as a whole: without the resource system or the resource, the defaults stay and an
// override can still be applied.
KV_AppHelper_Setting KV_AppHelper_Setting::Load(const std::optional<std::filesystem::path>& data_folder) {
    KV_AppHelper_Setting setting;
    auto* resources = engine::Resources::Current();
    std::shared_ptr<const std::string> text = resources ? resources->LoadText(kResourcePath) : nullptr;
    if (text) {
        setting.Apply(*text, "resource");
    } else {
        engine::Log::Error(kCategory, "settings resource " + std::string(kResourcePath) + " is missing; defaults used");
    }
    if (data_folder) {
        const std::filesystem::path local = *data_folder / kLocalFileName;
        std::error_code ec;
        // The error_code form does not throw; a path that cannot be examined counts as having no
        // override.
        if (std::filesystem::exists(local, ec)) {
            std::ifstream in(local, std::ios::binary);
            std::ostringstream body;
            body << in.rdbuf();
            // A file that could not be opened has its fail bit set without end-of-file and is
            // caught here. An empty file passes and is then refused by Apply as not being a JSON
            // object.
            if (!in.good() && !in.eof()) {
                engine::Log::Error(kCategory, "settings override cannot be read; ignored");
            } else {
                // The result is not needed: a refused override has changed nothing, so the
                // resource values remain.
                setting.Apply(body.str(), "override");
            }
        }
    }
    return setting;
}

// Returns the setting names of the empty fields, in a fixed order; an empty list means that both
// are filled. Only emptiness is tested, not whether a value is valid.
std::vector<std::string> KV_AppHelper_Setting::MissingStartUpFields() const {
    std::vector<std::string> missing;
    if (PackageName.empty()) missing.push_back("PackageName");
    if (AppsFlyerDevKey.empty()) missing.push_back("AppsFlyerDevKey");
    return missing;
}

}  // namespace PJ::Helper
