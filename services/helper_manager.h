#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/analytics_sink.h"

namespace PJ::Helper {

// The game's facade over the app helper: consent, start-up events, ad set-up, the end of start-up,
// interstitials, event routing, support mail.
class HelperManager {
public:
    static HelperManager& Instance();
    // Drops the process instance (tests).
    static void ResetInstance();

    // true once InitDone ran; false on the device's first run; else both "GOSPOLICY" and
    // "SEND_AGREE" set.
    bool IsPolicyAgree() const;
    // "SEND_AGREE" = 1, then "GOSPOLICY" = 1.
    void PolicyAgree();
    // Consent for the analytics recorder: IsPolicyAgree, or a PolicyAgree in this process.
    bool HasConsent() const;

    void LoadGameDataComplete();
    void InitAds();
    void InitFirebaseRemoteConfig() {}
    void InitFirebaseStorage() {}
    void InitDone();
    bool init_done() const { return init_done_; }
    int GroupID() const;

    // `callback` receives 0 when the ad was shown and closed, 1 when it was not; once, on a later frame.
    void ShowInterAds(std::function<void(int)> callback);
    void SetVisibleBannerAds(bool set_active);
    void Interstitial_Click();
    void BannerView_Click();

    // Odd or empty: the common parameters only.
    void LogEvent(std::string_view ev, const std::vector<Client::Base::EvValue>& params);
    // Pairs of key and value, each turned to text ("True"/"False" for a flag).
    void LogSetUserProperty(const std::vector<Client::Base::EvValue>& params);
    void LogSetUserProperty(std::string_view key, std::string_view value);

    // Game services and cloud data; each callback is answered once, on a later frame.
    void Init_GPGS_AGC(std::function<void(bool)> callback);
    void Vibrate(int effect);
    void GetLeaderBoard(std::string_view leaderboard_id, int from_value, int value_count, std::function<void(bool)> callback);
    void PutLeaderBoard(int64_t score, std::string_view board, std::function<void(bool)> callback);
    void PutAchievement(std::string_view achievement_id, int progress, std::function<void(bool)> callback);
    void ShowAchievement();
    // Through the remote file service (over the HTTP client); false without one.
    void FileDownload(std::string remote_url, std::string local_url, std::function<void(bool)> callback);
    void LoadConfigCloud(std::string table, std::function<void(bool, std::string)> callback);
    // No cloud table storage: "" and false.
    void LoadCloudData(std::function<void(std::string)> callback);
    void SaveCloud_AgreeData() {}
    // Adds "timestamp" and serialises the map; nothing is sent. The last text is kept for tests.
    void SaveCloudData(nlohmann::json save_data, std::function<void(bool)> callback);
    const std::string& lastCloudSaveText() const { return last_cloud_save_; }

    void Send_MailCS(std::string_view game_title, std::string_view uid, std::string_view app_ver);
    // The mailto address for a support mail (used by Send_MailCS with its mailbox).
    static std::string SupportMailUrl(std::string_view address, std::string_view game_title, std::string_view uid,
                                      std::string_view app_ver);
    // Percent-encodes every UTF-8 byte except A-Z a-z 0-9 - _ . ~ (a space gives "%20").
    static std::string EscapeURL(std::string_view text);

private:
    bool init_done_ = false;
    bool agreed_now_ = false;
    bool ads_initialised_ = false;
    std::string last_cloud_save_;
};

}  // namespace PJ::Helper
