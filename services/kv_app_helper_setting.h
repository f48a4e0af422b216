#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/secret.h"

namespace PJ::Helper {

// The app helper's settings record: the resource "Settings/KV_AppHelper_Settings", overlaid by an
// optional "KV_AppHelper_Settings.local.json" in the data folder that carries the secrets.
struct KV_AppHelper_Setting {
    struct RemoteConfigData {
        std::string key;
        std::string val;
    };
    struct Attribution {
        Secret app_token;
        std::string log_level = "info";
        std::string environment = "sandbox";
        bool send_in_background = false;
        bool event_buffering = false;
        bool deferred_deep_link = false;
        // Seven tokens: a finished rewarded video, then win counts 3, 5, 10, 25, 50, 100.
        std::vector<Secret> tokens;
    };

    std::string PackageName;
    Secret AppsFlyerDevKey;
    std::string IOS_AppID = "12345678";
    bool UseAuto_PlatformLogin = false;
    bool UseLocalPush = false;
    std::vector<std::string> AdMob_Reward_ID_AOS;
    std::string AdMob_Interstitial_ID_AOS;
    std::string AdMob_Banner_ID_AOS;
    std::vector<std::string> AdMob_Reward_ID_IOS;
    std::string AdMob_Interstitial_ID_IOS;
    std::string AdMob_Banner_ID_IOS;
    std::vector<RemoteConfigData> Default_Remote_Config;
    Secret Url_DB;

    // The services block.
    Secret AndroidAppKey;
    Secret IOSAppKey;
    Attribution attribution;
    std::vector<std::string> ads_test_device_ids;
    std::string url_worldtime;
    std::string url_ipcountry;
    std::string url_moregame;
    // Base address of the configuration tables ("https://host/path/"); empty: none is fetched.
    std::string url_config;
    std::string support_mail;
    std::string support_mail_cs;
    // Consent documents: 1 and 2, each Korean and other languages.
    std::string policy_url_1_ko;
    std::string policy_url_2_ko;
    std::string policy_url_1;
    std::string policy_url_2;
    // Bound of an interstitial show, in seconds of unscaled time.
    double ad_show_timeout_s = 15.0;

    static constexpr std::string_view kResourcePath = "Settings/KV_AppHelper_Settings";
    static constexpr std::string_view kLocalFileName = "KV_AppHelper_Settings.local.json";

    // Reads a record's JSON text over this one; false (one error line naming `origin`) when the text
    // is not a JSON object. Mistyped members keep their values.
    bool Apply(std::string_view text, std::string_view origin);
    // The resource (when a resource root is set), then the local override in `data_folder` (when it
    // exists). Missing or malformed parts give defaults with one error line each.
    static KV_AppHelper_Setting Load(const std::optional<std::filesystem::path>& data_folder);

    // Names of the fields the start-up needs that are empty ("PackageName", "AppsFlyerDevKey").
    std::vector<std::string> MissingStartUpFields() const;
};

}  // namespace PJ::Helper
