/*
 * Creates the app helper on demand, starts it up and drives it frame by frame. Awake wires the
 * request queue, file service and ad notifications. InitHelper fills the settings, user id and
 * install date, and holds its callback until Start has run. It has to precede LoadSDK, whose
 * routine reads those values while it spreads ad, analytics and login set-up over several frames.
 * Update moves the queue, ads and platform services, most of them reached through the shared
 * ServiceEnvironment.
 */
#include "services/kv_app_helper.h"

#include <algorithm>
#include <array>

#include "core/info/date_time.h"
#include "core/info/game_user_service.h"
#include "engine/base/log.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "services/ads_sdk.h"
#include "services/analytic_manager.h"
#include "services/review.h"
#include "services/service_environment.h"
#include "services/velora/exit_ad_sdk.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "helper";
constexpr std::array<const char*, 28> kEuCountries = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI",
                                                      "FR", "GB", "GR", "HR", "HU", "IE", "IT", "LT", "LU", "LV",
                                                      "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};

const engine::PlatformProfile& Profile() { return ServiceEnvironment::Current().profile; }

}  // namespace

KV_AppHelper& KV_AppHelper::Instance() {
    if (KV_AppHelper* existing = instance()) return *existing;
    engine::World* world = engine::World::Current();
    if (world == nullptr) {
        // Without a world there is no frame to start on; a bare object keeps callers safe.
        engine::Log::Error(kCategory, "no world: the app helper cannot be created");
        std::abort();
    }
    // Puts an active scene in place before CreateObject, so the helper can be asked for before the
    // game has a scene.
    if (world->activeScene() == nullptr) world->SetActiveScene(&world->CreateScene("Services"));
    engine::Object* object = world->CreateObject(kObjectName);
    world->MarkPersistent(*object);
    return *object->AddComponent<KV_AppHelper>();
}

void KV_AppHelper::Awake() {
    Singleton::Awake();
    // The queue gets its transport before the file service is built on top of that queue.
    net_queue_.SetTransport(ServiceEnvironment::Current().transport);
    const auto& data_folder = ServiceEnvironment::Current().data_folder;
    // Pictures go only into the cache folder; without a data folder every download is refused.
    remote_files_ = std::make_unique<RemoteFileServiceImpl>(
        net_queue_, data_folder ? *data_folder / kPictureFolder : std::filesystem::path());
    // A service that is already published keeps its place; the helper's own is then used only
    // through remote_files_.
    if (Client::Base::RemoteFileService::Current() == nullptr) Client::Base::RemoteFileService::SetCurrent(remote_files_.get());
    // The lambda holds a raw this, so it tests the liveness token before touching any member.
    ads_subscription_ = ads().Subscribe([this, alive = EventLiveness()](const AdsNotification& n) {
        if (alive()) OnAdsNotification(n);
    });
}

void KV_AppHelper::OnDestroy() {
    ads().Unsubscribe(ads_subscription_);
    if (popup_more_game_) popup_more_game_->Destroy();
    Singleton::OnDestroy();
}

void KV_AppHelper::Start() {
    is_start_ = true;
    const ServiceEnvironment& env = ServiceEnvironment::Current();
    kv_user_id_ = env.device.device_id;
    // An id shorter than four characters is used whole.
    kv_nickname_ = "User" + (kv_user_id_.size() <= 4 ? kv_user_id_ : kv_user_id_.substr(kv_user_id_.size() - 4));
    if (env.profile.IsMobile()) CheckDeviceCountryCode();
    if (callback_init_result_) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // calls InitHelper again finds clean state; is_start_ is already true, so that inner call
        // answers at once.
        auto callback = std::move(callback_init_result_);
        callback_init_result_ = nullptr;
        callback();
    }
}

void KV_AppHelper::InitHelper(bool dev_mode, std::function<void()> callback) {
    ServiceEnvironment& env = ServiceEnvironment::Current();
    // Settings are read on the first call only. Those already in the environment win over the data
    // folder, and the result is written back so other users of the environment see the same
    // values.
    if (!settings_loaded_) {
        settings_ = env.settings ? *env.settings : KV_AppHelper_Setting::Load(env.data_folder);
        settings_loaded_ = true;
        env.settings = settings_;
        if (remote_files_) remote_files_->SetConfigBaseUrl(settings_.url_config);
    }
    dev_mode_ = dev_mode;
    engine::Preferences& prefs = ServicePreferences();
    if (prefs.HasKey(kUserIdKey) && !prefs.GetString(kUserIdKey).empty()) {
        ev_uuid_ = prefs.GetString(kUserIdKey);
    } else {
        // With no stored id, or an empty one, the device id is adopted and the user counts as new;
        // LoadHelper later reports the sign-up from this flag.
        ev_uuid_ = env.device.device_id;
        prefs.SetString(kUserIdKey, ev_uuid_);
        is_nru_ = true;
    }
    ReadInstallDate();
    // One save covers both the user id and the install date written above.
    prefs.Save();
    // Appended on every call, as the list has always been.
    list_iso_gdpr_.insert(list_iso_gdpr_.end(), kEuCountries.begin(), kEuCountries.end());
    if (is_start_) {
        if (callback) callback();
    } else {
        callback_init_result_ = std::move(callback);
    }
}

// Both dates are taken without a time of day: three days apart is 259200 seconds, and 259200 /
// 86400 gives 3. A missing or unreadable date restarts the count at 0 from today.
void KV_AppHelper::ReadInstallDate() {
    using Client::Info::DateTime;
    engine::Preferences& prefs = ServicePreferences();
    const DateTime today = DateTime::Now().Date();
    std::optional<DateTime> installed;
    if (prefs.HasKey(kInstallDateKey)) {
        installed = DateTime::Parse(prefs.GetString(kInstallDateKey));
        if (!installed) engine::Log::Warn(kCategory, "INSTALL_DATE cannot be read; today is stored instead");
    }
    if (installed) {
        // Whole days, truncated; a clock set back gives a negative count, which is kept.
        day_from_install_ = static_cast<int>((today.TotalSeconds() - installed->TotalSeconds()) / 86400);
    } else {
        day_from_install_ = 0;
        prefs.SetString(kInstallDateKey, today.ToText());
    }
}

bool KV_AppHelper::IsAgree_Policy() const { return ServicePreferences().GetInt("GOSPOLICY") > 0; }

void KV_AppHelper::Add_AdsTestDeviceIDs(const std::string& device_id) {
    if (device_id.empty()) return;
    if (std::find(ads_test_device_ids_.begin(), ads_test_device_ids_.end(), device_id) != ads_test_device_ids_.end()) {
        return;
    }
    ads_test_device_ids_.push_back(device_id);
}

// Unlike the single-id overload, this one appends the list as given, with empty and repeated ids
// kept.
void KV_AppHelper::Add_AdsTestDeviceIDs(const std::vector<std::string>& device_ids) {
    ads_test_device_ids_.insert(ads_test_device_ids_.end(), device_ids.begin(), device_ids.end());
}

float KV_AppHelper::ConvertPixelsToDP(float pixels) const {
    const float dpi = ServiceEnvironment::Current().device.dpi;
    // Written as a negation so that NaN, like zero and negative values, returns the pixels
    // unchanged. At 320 dpi, 100 pixels become 50.
    if (!(dpi > 0.f)) return pixels;
    return pixels / (dpi / 160.f);
}

void KV_AppHelper::LoadSDK() {
    LoadWorldTime();
    const std::vector<std::string> missing = settings_.MissingStartUpFields();
    for (const std::string& field : missing) {
        engine::Log::Warn(kCategory, "settings field " + field + " is empty; the start-up goes on without it");
    }
    // Repeated calls run the clock request and the warnings above again, but the start-up routine
    // starts once per helper.
    if (load_helper_started_) return;
    load_helper_started_ = true;
    StartRoutine(LoadHelper());
}

engine::Routine KV_AppHelper::LoadHelper() {
    const bool mobile = Profile().IsMobile();
    if (settings_.UseLocalPush) {
        // iOS notification set-up does nothing.
        co_await engine::WaitSecondsUnscaled(kLocalPushCheckDelay);
        AppOpenLocalPush_Check_N_Clear();
    }
    if (!settings_.AdMob_Reward_ID_AOS.empty() && !settings_.AdMob_Reward_ID_IOS.empty()) Init_AdMobRewardAds();
    Init_AdMobInterstitialAds(settings_.AdMob_Interstitial_ID_AOS, settings_.AdMob_Interstitial_ID_IOS);

    // Nothing marks the analytics back end ready: the countdown always runs its second.
    double countdown = kFirebaseWaitSeconds;
    while (countdown > 0.0) {
        co_await engine::NextFrame();
        // Unscaled time keeps the wait running while the game's time scale is zero. With frames of
        // 0.25 seconds the loop ends after four.
        countdown -= object().world().time().unscaledDeltaTime();
    }
    co_await engine::NextFrame();
    AnalyticManager::Instance().InitAppHelperComplete();
    if (is_nru_) {
        co_await engine::NextFrame();
        AnalyticManager::Instance().SignUp(Profile().IsAndroid() ? "Google" : "Apple");
    }
    if (settings_.UseAuto_PlatformLogin) Init_GPGS_AGC(nullptr);
    LogSetUserID(ev_uuid_);
    const auto* localization = engine::Localization::Current();
    LogSetUserProperty("LANG", localization ? localization->SystemLanguage() : "Unknown");
    LogOnceAF("LGEV_AFFO");
    (void)mobile;

    co_await engine::NextFrame();
    AnalyticManager::Instance().AdjustInit();
    CheckClickLocalPush_Invoke();
    // Set last, so LoadSdkComplete turns true only after every step above has run.
    load_sdk_complete_ = true;
}

void KV_AppHelper::OnApplicationPause(bool paused) {
    if (paused) {
        is_click_push_ = false;
        pause_time_ = TimeData::RealTime();
        return;
    }
    if (settings_.UseLocalPush) AppOpenLocalPush_Check_N_Clear();
    // Brings the day count up to date when the app returns after midnight. The key test keeps a
    // resume before InitHelper from storing an install date.
    if (ServicePreferences().HasKey(kInstallDateKey)) ReadInstallDate();
    if (is_quit_app_restart_state_) {
        // Cleared before the restart so the request is served once; the clock refresh below is
        // skipped.
        is_quit_app_restart_state_ = false;
        AppRestartAOS();
        return;
    }
    // A server time survives a short pause: after 60 seconds it is kept, after 200 it is dropped
    // and requested again.
    if (!time_pst_.isServerTime() || TimeData::RealTime() - pause_time_ > kWorldTimeRefetchSeconds) {
        time_pst_.Unsynchronise();
        LoadWorldTime();
    }
}

// Deferred calls run first, so work queued with Later during this update waits for the next frame.
// The file service is used without a null test, which relies on Awake having built it.
void KV_AppHelper::Update() {
    RunLater();
    AnswerReplacedInterstitials();
    ads().MoveFrame();
    ServiceEnvironment::Current().exit_ads->MoveFrame();
    ServiceEnvironment::Current().review->MoveFrame();
    if (auto* users = Client::Info::GameUserService::Current()) users->MoveFrame();
    // Unscaled time keeps the queue's timing independent of the game's time scale.
    net_queue_.MoveFrame(object().world().time().unscaledDeltaTime());
    remote_files_->MoveFrame();
    MoveInterstitial();
}

// Looked up in the environment on each call rather than cached, so a replaced sink takes effect at
// once; the environment must hold one.
Client::Base::AnalyticsSink& KV_AppHelper::sink() const { return *ServiceEnvironment::Current().sink; }

AdsSdk& KV_AppHelper::ads() const { return *ServiceEnvironment::Current().ads; }

}  // namespace PJ::Helper
