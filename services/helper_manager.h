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
};

}  // namespace PJ::Helper
