#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/base/analytics_sink.h"
#include "engine/routine.h"
#include "engine/singleton.h"
#include "services/kv_app_helper_setting.h"
#include "services/more_game_data.h"
#include "services/more_game_popup.h"
#include "services/net_request_queue.h"
#include "services/remote_file_service_impl.h"
#include "services/time_data.h"

namespace engine {
class Texture;
}

namespace PJ::Helper {

class AdsSdk;
struct AdsNotification;

// The single gateway between the game and the platform: identity and start-up, the request queue
// and clock, the interstitial, event building. One instance for the run, on the persistent object
// "KV_AppHelper".
class KV_AppHelper : public engine::Singleton<KV_AppHelper> {
public:
    static constexpr const char* kObjectName = "KV_AppHelper";
    static constexpr const char* kUserIdKey = "KV_EV_UUID";
    static constexpr const char* kInstallDateKey = "INSTALL_DATE";
    static constexpr double kWorldTimeRefetchSeconds = 180.0;
    static constexpr double kFirebaseWaitSeconds = 1.0;
    static constexpr double kLocalPushCheckDelay = 0.1;
    // Under the data folder: the cross-promotion pictures.
    static constexpr const char* kPictureFolder = "Images";

    // The helper; created (on the current world, starting the next frame) when there is none.
    static KV_AppHelper& Instance();

    // --- start-up (lifecycle)
    void InitHelper(bool dev_mode, std::function<void()> callback);
    void LoadSDK();
    bool LoadSdkComplete() const { return load_sdk_complete_; }
    bool isStart() const { return is_start_; }
    bool IsAgree_Policy() const;
    void Add_AdsTestDeviceIDs(const std::string& device_id);
    void Add_AdsTestDeviceIDs(const std::vector<std::string>& device_ids);
    const std::vector<std::string>& AdsTestDeviceIDs() const { return ads_test_device_ids_; }
    float ConvertPixelsToDP(float pixels) const;

    const std::string& KV_UserID() const { return kv_user_id_; }
    const std::string& KV_Nickname() const { return kv_nickname_; }
    const std::string& ev_uuid() const { return ev_uuid_; }
    bool isNRU() const { return is_nru_; }
    int dayFromInstall() const { return day_from_install_; }
    bool DevMode() const { return dev_mode_; }
    const KV_AppHelper_Setting& Settings() const { return settings_; }
    KV_AppHelper_Setting& MutableSettings() { return settings_; }

    // --- request queue, clock, country
    using NetCallback = std::function<void(bool ok, const nlohmann::json& reply)>;
    using FormData = std::vector<std::pair<std::string, Client::Base::EvValue>>;
    using HeaderData = std::vector<std::pair<std::string, std::string>>;
    void NetRequestUrl(std::string url, std::optional<FormData> send_data, NetCallback callback);
    void NetRequestUrl(std::string url, std::optional<HeaderData> header_data, std::optional<FormData> send_data,
                       NetCallback callback);
    void NetRequestRetry(bool allow);
    NetRequestQueue& netQueue() { return net_queue_; }
    bool isInternetConnected() const;
    void LoadWorldTime();
    TimeData& Time_PST() { return time_pst_; }
    const TimeData& Time_PST() const { return time_pst_; }
    const std::string& CountryCode() const { return country_code_; }
    void CheckDeviceCountryCode();
    void CheckCountryIP();
    bool IsEU_GDPR() const;
    // What an answer carries: the world time's "unixtime" as text, the country code; none when the
    // answer does not hold one.
    static std::optional<std::string> WorldTimeText(const nlohmann::json& reply);
    static std::optional<std::string> CountryText(const nlohmann::json& reply);
    // Answer handlers.
    void OnWorldTimeAnswer(bool ok, const nlohmann::json& reply);
    void OnCountryAnswer(bool ok, const nlohmann::json& reply);

    // --- interstitial
    // Children "Ctr_RVAD<i>" for the platform's rewarded unit ids (Android's list on Android, the iOS
    // list elsewhere).
    void Init_AdMobRewardAds();
    size_t rewardedAdCount() const { return rewarded_children_; }
    void Init_AdMobInterstitialAds(const std::string& unit_aos, const std::string& unit_ios);
    void InterAdNew();
    // `close` receives 0 when the ad was shown and closed, 1 when it was not shown (show failed, no
    // answer within the settings' ad_show_timeout_s, or replaced by a later show). Exactly once, on a
    // later frame.
    void ShowInterAds(std::function<void(int)> close);
    bool isViewInterAdsAble() const;
    void SetVisibleBannerAds(bool) {}
    std::function<void()> Callback_AdClick_Interstitial;
    std::function<void()> Callback_AdClick_Banner;

    // --- device and game services
    enum class VibeEffect { Default = 0, Click = 1, DoubleClick = 2, HeavyClick = 3, Tick = 4 };
    static constexpr double kNamePollSeconds = 10.0;
    static constexpr double kPicturePollSeconds = 30.0;
    bool isLoginGPGS_AGC() const;
    void Init_GPGS_AGC(std::function<void(bool)> login_callback);
    void GPGS_AGC_LogIn();
    void GPGS_AGC_UserAuth(bool result);
    // Answer once, on a later frame.
    void GPGS_AGC_GetUserNickName(std::function<void(const std::string&)> callback);
    void GPGS_AGC_GetUserPic(std::function<void(std::shared_ptr<const engine::Texture>)> callback);
    void GPGS_SignOut();
    void GPGS_AGC_SendLeaderboardScore(int64_t score, std::string_view board_id);
    // On a mobile platform while signed in: reports min(per, 100), at least 0, and answers true.
    bool GPGS_AGC_UnlockAchievement(std::string_view achiev_id, float per);
    void GPGS_AddAchievement(std::string_view achiev_id, int increase);
    void GPGS_AGC_ShowAchievementUI();
    void GPGS_AGC_ShowLeaderboardUI(std::string_view board_id);
    void Vibrate(VibeEffect effect);
    void Vibrate(int64_t milli_sec, int amp);
    void VibratePattern(const std::vector<int64_t>& pattern, int repeat);
    void VibrateCancel();
    void VibrateIOS(VibeEffect) {}
    void LocalPushSend(int64_t after_sec, int id, const std::string& msg, std::string title);
    void LocalPushCancel(int id);
    void LocalPushCalcelAll();
    void Init_LocalPushUse() {}
    void HomeButtonClick_AOS(bool is_quit_app);
    void AppRestartAOS();
    void AppQuitForced(bool save_prefs);
    const std::optional<std::map<std::string, std::string>>& Dic_LocalPushUserInfo() const { return local_push_info_; }
    bool isClickPush() const { return is_click_push_; }
    std::function<void()> Callback_LocalPushClick;
    void Send_MailCS(std::string_view game_title, std::string_view uid, std::string_view app_ver);
    // Runs `fn` at the start of the next frame's update.
    void Later(std::function<void()> fn);

    // --- cross-promotion popup
    static constexpr float kDefaultMoreGameWidth = 680.f;
    static constexpr double kMoreGameRetryDelay = 5.0;
    static constexpr int kMaxMoreGameRetries = 10;
    static constexpr double kMoreGameImageTimeout = 30.0;
    static constexpr size_t kMoreGameImageMaxBytes = 4u << 20;
    void Init_MoreGame(float width);
    void ShowPopup_MoreGame();
    void ClickOpen_MoreGame();
    void Close_MoreGame();
    bool isLoadedMoreGame() const { return popup_more_game_ && !list_image_more_game_.empty(); }
    bool isShowMoreGame() const { return popup_more_game_ && popup_more_game_->IsShown(); }
    // The popup once built (Trans_PopupMoreGame and its parts).
    MoreGamePopup* popupMoreGame() const { return popup_more_game_.get(); }
    void OnMoreGameAnswer(bool ok, const nlohmann::json& reply);
    const std::vector<MoreGameData>& List_MoreGame() const { return list_more_game_; }
    const std::vector<LoadedSpriteInfo>& List_ImageMoreGame() const { return list_image_more_game_; }
    int nowIndex_showMoreGame() const { return now_index_show_more_game_; }
    float width_moreGame() const { return width_more_game_; }
    int Cnt_RetryMoreGameRequest() const { return cnt_retry_more_game_; }
    bool isLoadingMoreGame() const { return loading_more_game_; }
    // A uniform index in [0, count); the engine's random numbers unless a test sets its own.
    void SetMoreGamePick(std::function<int(int count)> pick) { more_game_pick_ = std::move(pick); }
    // The request the popup makes.
    std::string MoreGameRequestUrl() const;

    // --- events
    void LogEvent(std::string_view ev);
    void LogEvent(std::string_view ev, std::string_view key, Client::Base::EvValue value);
    // Odd or empty: nothing is built.
    void LogEvent(std::string_view ev, const std::vector<Client::Base::EvValue>& params);
    void LogEventAF(std::string_view ev);
    void LogEventAF(std::string_view ev, const std::vector<std::string>& params);
    void LogSetUserID(std::string_view uid);
    void LogSetUserProperty(std::string_view property, std::string_view value);
    // The common parameters: "user_id", "reg_date", "date_flag", "day_since_install".
    Client::Base::EvParams CommonParams() const;
    // Once-only attribution event with "user_id"; false when the flag was already set.
    bool LogOnceAF(std::string_view flag_key);

    Client::Base::AnalyticsSink& sink() const;
    AdsSdk& ads() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine LoadHelper();
    engine::Routine LoadImage_MoreGame(uint64_t generation);
    std::shared_ptr<const engine::Texture> CachedMoreGameImage(const MoreGameData& game);
    engine::Routine PollUserName(std::function<void(const std::string&)> callback);
    engine::Routine PollUserPicture(std::function<void(std::shared_ptr<const engine::Texture>)> callback);
    void RunLater();
    void ReadInstallDate();
    void AppOpenLocalPush_Check_N_Clear();
    void CheckClickLocalPush_Invoke();
    void OnAdsNotification(const AdsNotification& notification);
    void AnswerInterstitial(int result);
    void MoveInterstitial();
    void AnswerReplacedInterstitials();

    // identity
    std::string kv_user_id_;
    std::string kv_nickname_;
    std::string ev_uuid_;
    bool is_nru_ = false;
    int day_from_install_ = 0;
    bool dev_mode_ = false;
    bool is_start_ = false;
    bool load_sdk_complete_ = false;
    bool settings_loaded_ = false;
    bool load_helper_started_ = false;
    std::function<void()> callback_init_result_;
    KV_AppHelper_Setting settings_;
    std::vector<std::string> ads_test_device_ids_;
    std::vector<std::string> list_iso_gdpr_;
    bool is_quit_app_restart_state_ = false;
    double pause_time_ = 0.0;
    bool is_click_push_ = false;
    std::optional<std::map<std::string, std::string>> local_push_info_;
    std::function<void(bool)> callback_login_;
    std::vector<std::function<void()>> later_;
    float width_more_game_ = kDefaultMoreGameWidth;
    std::vector<MoreGameData> list_more_game_;
    std::vector<LoadedSpriteInfo> list_image_more_game_;
    int now_index_show_more_game_ = -1;
    int cnt_retry_more_game_ = 0;
    uint64_t more_game_generation_ = 0;
    std::unique_ptr<MoreGamePopup> popup_more_game_;
    bool loading_more_game_ = false;
    std::function<int(int)> more_game_pick_;

    // queue, clock, country
    NetRequestQueue net_queue_;
    // The configuration tables and file downloads over the queue, published as the program's remote
    // file service while the helper lives (unless one is set already); its base address is the
    // settings' url_config.
    std::unique_ptr<RemoteFileServiceImpl> remote_files_;
    TimeData time_pst_;
    bool world_time_requested_ = false;
    std::string country_code_ = "GO";

    // interstitial
    std::string inter_unit_aos_;
    std::string inter_unit_ios_;
    std::function<void(int)> inter_ads_closed_;
    double inter_show_started_ = 0.0;
    std::vector<std::function<void(int)>> inter_deferred_;
    int ads_subscription_ = 0;
    size_t rewarded_children_ = 0;
    // load failures: reload after 5 s, 30 s, then every 120 s; one box per streak
    int load_fail_streak_ = 0;
    std::optional<double> reload_at_;
};

}  // namespace PJ::Helper
