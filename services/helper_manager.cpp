/*
 * Gives game code one entry point to the app helper, analytics, preferences and online services.
 * Calls made through Helper() do nothing or use a default when there is no app helper. Start-up
 * order matters: InitAds() has an effect only before InitDone(), and InitDone() makes
 * IsPolicyAgree() true whatever the preferences hold. Agreement and the end of start-up both flush
 * the recorder. Where a request cannot be served, the callback gets its answer through Later() and
 * not inside the call.
 */
#include "services/helper_manager.h"

#include <memory>

#include "core/base/remote_file_service.h"
#include "core/info/date_time.h"
#include "core/info/game_user_service.h"
#include "engine/preferences.h"
#include "engine/url_opener.h"
#include "services/analytic_manager.h"
#include "services/analytics_recorder.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"
#include "services/url_escape.h"

namespace PJ::Helper {
namespace {

// Holds the one instance. ResetInstance() destroys it and the next Instance() builds a new one, so
// references must not be kept across a reset.
std::unique_ptr<HelperManager>& Storage() {
    static std::unique_ptr<HelperManager> instance;
    return instance;
}

KV_AppHelper* Helper() { return KV_AppHelper::instance(); }

// Counts the click under its own preference and sends "af_ad_clicked".
void ReportAdClick(const char* counter_key, const char* ad_type) {
    // Without an app helper the click is neither counted nor sent.
    KV_AppHelper* helper = Helper();
    if (!helper) return;
    engine::Preferences& prefs = ServicePreferences();
    // The count is stored before the event goes out: a stored 4 becomes 5, and the event carries
    // "5".
    const int n = prefs.GetInt(counter_key) + 1;
    prefs.SetInt(counter_key, n);
    prefs.Save();
    helper->LogEventAF("af_ad_clicked", {"user_id", helper->ev_uuid(), "count", std::to_string(n), "ad_type", ad_type});
}

void FlushRecorder() {
    // The sink can be of another type; the cast then gives null and there is nothing to flush.
    if (auto* recorder = dynamic_cast<AnalyticsRecorder*>(ServiceEnvironment::Current().sink.get())) recorder->Flush();
}

}  // namespace

HelperManager& HelperManager::Instance() {
    if (!Storage()) Storage() = std::make_unique<HelperManager>();
    return *Storage();
}

void HelperManager::ResetInstance() { Storage().reset(); }

// Once InitDone() has run the answer is true. Before that, a user for whom isNRU() holds gets
// false even with both preferences set; others need both to be non-zero.
bool HelperManager::IsPolicyAgree() const {
    if (init_done_) return true;
    if (KV_AppHelper* helper = Helper(); helper && helper->isNRU()) return false;
    return ServicePreferences().GetInt("GOSPOLICY") != 0 && ServicePreferences().GetInt("SEND_AGREE") != 0;
}

void HelperManager::PolicyAgree() {
    engine::Preferences& prefs = ServicePreferences();
    prefs.SetInt("SEND_AGREE", 1);
    prefs.SetInt("GOSPOLICY", 1);
    prefs.Save();
    // Makes HasConsent() true at once, even where IsPolicyAgree() still says false because of
    // isNRU(). It is set before the flush, so a HasConsent() call made during it already sees the
    // agreement.
    agreed_now_ = true;
    FlushRecorder();
}

bool HelperManager::HasConsent() const { return agreed_now_ || IsPolicyAgree(); }

void HelperManager::LoadGameDataComplete() {
    AnalyticManager& analytics = AnalyticManager::Instance();
    analytics.LoadGameData();
    KV_AppHelper* helper = Helper();
    const bool first_run = helper && helper->isNRU();
    // Read once, so on a first run reg_date and last_login_date carry the same text.
    const std::string now = helper ? helper->Time_PST().NowText() : std::string();
    if (first_run) {
        analytics.AccountCheck("new");
        LogSetUserProperty("reg_date", now);
    } else {
        analytics.AccountCheck("existing");
    }
    LogSetUserProperty("last_login_date", now);
}

void HelperManager::InitAds() {
    if (init_done_ || ads_initialised_) return;
    ads_initialised_ = true;
    if (KV_AppHelper* helper = Helper()) {
        // The callbacks look the instance up at click time instead of capturing this, so they stay
        // valid after ResetInstance().
        helper->Callback_AdClick_Interstitial = [] { HelperManager::Instance().Interstitial_Click(); };
        helper->Callback_AdClick_Banner = [] { HelperManager::Instance().BannerView_Click(); };
    }
}

void HelperManager::InitDone() {
    if (init_done_) return;
    if (KV_AppHelper* helper = Helper()) {
        const int day = helper->dayFromInstall();
        engine::Preferences& prefs = ServicePreferences();
        const char* retention = nullptr;
        // A retention event needs the exact day and a preference still at 0. Day 3 with af_d3 at 0
        // picks "af_d3"; day 4 picks none, even if day 3 was missed.
        if (day == 1 && prefs.GetInt("af_d1") == 0) {
            retention = "af_d1";
        } else if (day == 3 && prefs.GetInt("af_d3") == 0) {
            retention = "af_d3";
        } else if (day == 7 && prefs.GetInt("af_d7") == 0) {
            retention = "af_d7";
        }
        if (retention) helper->LogOnceAF(retention);
    }
    // Runs before init_done_ is set, so IsPolicyAgree() still judges by isNRU() and the
    // preferences during this call. The flush comes after the flag and sees the final state.
    AnalyticManager::Instance().LoadingComplete();
    init_done_ = true;
    FlushRecorder();
}

// Puts a user into one of ten groups, 0 to 9, by adding the bytes of the event user id. "ab1"
// gives 97 + 98 + 49 = 244, so group 4. The same id gives the same group; an empty id gives 0, as
// does a missing helper.
int HelperManager::GroupID() const {
    KV_AppHelper* helper = Helper();
    if (!helper) return 0;
    unsigned sum = 0;
    for (unsigned char c : helper->ev_uuid()) sum += c;
    return static_cast<int>(sum % 10);
}

void HelperManager::ShowInterAds(std::function<void(int)> callback) {
    KV_AppHelper::Instance().ShowInterAds([callback = std::move(callback)](int result) {
        // Narrows the result to two values: 0 stays 0, and anything else, such as -1 or 5, becomes
        // 1.
        if (callback) callback(result == 0 ? 0 : 1);
    });
}

void HelperManager::SetVisibleBannerAds(bool set_active) {
    if (KV_AppHelper* helper = Helper()) helper->SetVisibleBannerAds(set_active);
}

// The spelling is part of the stored preference key; changing it would start a new count.
void HelperManager::Interstitial_Click() { ReportAdClick("af_ad_interstital", "interstital"); }

void HelperManager::BannerView_Click() { ReportAdClick("af_ad_banner", "banner"); }

void HelperManager::LogEvent(std::string_view ev, const std::vector<Client::Base::EvValue>& params) {
    KV_AppHelper* helper = Helper();
    if (!helper) return;
    // params alternates keys and values. An odd number cannot be paired, so three entries send the
    // event by name alone.
    if (params.empty() || params.size() % 2 != 0) {
        helper->LogEvent(ev);
    } else {
        helper->LogEvent(ev, params);
    }
}

void HelperManager::LogSetUserProperty(const std::vector<Client::Base::EvValue>& params) {
    // Testing i + 1 keeps an empty list from underflowing and skips a last key without a value:
    // five entries set two properties.
    for (size_t i = 0; i + 1 < params.size(); i += 2) {
        LogSetUserProperty(Client::Base::EvValueText(params[i]), Client::Base::EvValueText(params[i + 1]));
    }
}

void HelperManager::LogSetUserProperty(std::string_view key, std::string_view value) {
    if (KV_AppHelper* helper = Helper()) helper->LogSetUserProperty(key, value);
}

namespace {

// A later-frame answer through the app helper.
void Later(std::function<void()> fn) { KV_AppHelper::Instance().Later(std::move(fn)); }

}  // namespace

void HelperManager::Init_GPGS_AGC(std::function<void(bool)> callback) {
    KV_AppHelper::Instance().Init_GPGS_AGC(std::move(callback));
}

void HelperManager::Vibrate(int effect) {
    // Guards the cast below, which would otherwise turn any number into an effect.
    if (effect < 0 || effect > 4) return;
    KV_AppHelper::Instance().Vibrate(static_cast<KV_AppHelper::VibeEffect>(effect));
}

void HelperManager::GetLeaderBoard(std::string_view leaderboard_id, int from_value, int value_count,
                                   std::function<void(bool)> callback) {
    auto* users = Client::Info::GameUserService::Current();
    // Both a sign-in and a user service are needed; lacking either, the answer is false.
    if (!KV_AppHelper::Instance().isLoginGPGS_AGC() || !users) {
        if (callback) Later([callback] { callback(false); });
        return;
    }
    // Answers the load's own outcome.
    users->LoadScores(leaderboard_id, from_value, value_count, [callback](bool ok) {
        if (callback) callback(ok);
    });
}

void HelperManager::PutLeaderBoard(int64_t score, std::string_view board, std::function<void(bool)> callback) {
    KV_AppHelper& helper = KV_AppHelper::Instance();
    // Tells whether the score was handed over, not whether it was accepted. Outside a mobile
    // profile it is false even when signed in.
    const bool reported = helper.isLoginGPGS_AGC() && ServiceEnvironment::Current().profile.IsMobile();
    if (reported) helper.GPGS_AGC_SendLeaderboardScore(score, board);
    if (callback) Later([callback, reported] { callback(reported); });
}

void HelperManager::PutAchievement(std::string_view achievement_id, int progress, std::function<void(bool)> callback) {
    KV_AppHelper& helper = KV_AppHelper::Instance();
    // The unlock is tried only when signed in, and its own return value becomes the answer. Unlike
    // PutLeaderBoard(), there is no test for a mobile profile.
    const bool reported =
        helper.isLoginGPGS_AGC() && helper.GPGS_AGC_UnlockAchievement(achievement_id, static_cast<float>(progress));
    if (callback) Later([callback, reported] { callback(reported); });
}

void HelperManager::ShowAchievement() { KV_AppHelper::Instance().GPGS_AGC_ShowAchievementUI(); }

void HelperManager::FileDownload(std::string remote_url, std::string local_url, std::function<void(bool)> callback) {
    if (auto* remote = Client::Base::RemoteFileService::Current()) {
        // The service takes over the callback and the duty to answer. The return is essential,
        // since callback has been moved from and must not be used below.
        remote->FileDownload(std::move(remote_url), std::move(local_url), std::move(callback));
        return;
    }
    if (callback) Later([callback] { callback(false); });
}

void HelperManager::LoadConfigCloud(std::string table, std::function<void(bool, std::string)> callback) {
    if (auto* remote = Client::Base::RemoteFileService::Current()) {
        // Same hand-over as in FileDownload(): callback is not to be touched after the move.
        remote->LoadConfigCloud(std::move(table), std::move(callback));
        return;
    }
    if (callback) Later([callback] { callback(false, ""); });
}

void HelperManager::LoadCloudData(std::function<void(std::string)> callback) {
    if (callback) Later([callback] { callback(""); });
}

void HelperManager::SaveCloudData(nlohmann::json save_data, std::function<void(bool)> callback) {
    // Setting a member by name throws on an array, number or string, so anything but an object is
    // replaced by an empty one and its content is lost. A "timestamp" already present is
    // overwritten.
    if (!save_data.is_object()) save_data = nlohmann::json::object();
    save_data["timestamp"] = Client::Info::DateTime::Now().ToText();
    last_cloud_save_ = save_data.dump();
    if (callback) Later([callback] { callback(false); });
}

std::string HelperManager::EscapeURL(std::string_view text) { return EscapeUrlText(text); }

std::string HelperManager::SupportMailUrl(std::string_view address, std::string_view game_title, std::string_view uid,
                                          std::string_view app_ver) {
    const ServiceEnvironment& env = ServiceEnvironment::Current();
    KV_AppHelper* helper = Helper();
    // Subject and body are escaped separately, before the URL is put together, so that its own "?"
    // and "&" remain separators. Title "Game" and uid "42" give "[Game] 42" before escaping.
    const std::string subject = EscapeURL("[" + std::string(game_title) + "] " + std::string(uid));
    std::string body;
    body += "\xE2\x80\xBB If you edit the title and Device Info, the feedback on inquiries can be delayed.\n";
    body += "\n";
    body += "You must fill out the blank.\n";
    body += "A.E - mail: \n";
    body += "B. What can I do for you?: \n";
    body += "\n";
    body += "*Device Info.\n";
    body += "-model: " + env.device.model + "\n";
    body += "-os: " + env.device.os + "\n";
    body += "-vn: " + std::string(app_ver) + "\n";
    body += "-UserID: " + std::string(uid) + "\n";
    // The line stays in the mail without an app helper, only with no id after it.
    body += "-KV_GID: " + (helper ? helper->KV_UserID() : std::string()) + "\n";
    return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + EscapeURL(body);
}

void HelperManager::Send_MailCS(std::string_view game_title, std::string_view uid, std::string_view app_ver) {
    const ServiceEnvironment& env = ServiceEnvironment::Current();
    // Without settings the address is empty and the URL begins "mailto:?subject=", which leaves
    // the recipient open.
    const std::string address = env.settings ? env.settings->support_mail : std::string();
    engine::UrlOpener::Current().Open(SupportMailUrl(address, game_title, uid, app_ver));
}

}  // namespace PJ::Helper
