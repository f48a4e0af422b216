// Device and game services of the app helper: notifications, vibration, sign-in and its wrappers,
// support mail, app control.
#include <algorithm>

#include "core/info/cloud_save_service.h"
#include "core/info/game_user_service.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "engine/url_opener.h"
#include "engine/world.h"
#include "services/android_bridge.h"
#include "services/helper_manager.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper {
namespace {

const engine::PlatformProfile& Profile() { return ServiceEnvironment::Current().profile; }
// The environment must already hold a bridge when this is called, because the pointer is
// dereferenced here.
AndroidBridge& Bridge() { return *ServiceEnvironment::Current().bridge; }
Client::Info::CloudSaveService* Cloud() { return Client::Info::CloudSaveService::Current(); }
Client::Info::GameUserService* Users() { return Client::Info::GameUserService::Current(); }

// This table and the two in Vibrate are indexed by the enum's integer value, so a new VibeEffect
// needs an entry in each of them.
constexpr int kVibeAmplitudes[] = {-1, 0, 1, 5, 2};  // predefined effects by VibeEffect, from API 26

}  // namespace

// Queues work for the next RunLater, which lets a method answer its caller after it has returned.
// An empty function is dropped here, so RunLater can call each entry without a check.
void KV_AppHelper::Later(std::function<void()> fn) {
    if (fn) later_.push_back(std::move(fn));
}

void KV_AppHelper::RunLater() {
    if (later_.empty()) return;
    // The list is moved out first: a function that calls Later again adds to the fresh list and
    // runs in the next round, not in this loop.
    auto due = std::move(later_);
    later_.clear();
    for (auto& fn : due) fn();
}

// Finds out whether a local notification launched the app, then cancels the local notifications in
// every case on mobile.
void KV_AppHelper::AppOpenLocalPush_Check_N_Clear() {
    if (!Profile().IsMobile()) return;
    if (Profile().IsAndroid()) {
        if (std::optional<int> id = Bridge().LaunchExtraInt("Notification.Id")) {
            local_push_info_ = std::map<std::string, std::string>{{"Notification_Id", std::to_string(*id)}};
            // The extra is removed once it is read, so the same launch is not taken for a new
            // click at the next check.
            Bridge().RemoveLaunchExtra("Notification.Id");
            is_click_push_ = true;
        }
    }
    // The click is reported one second later, and from here only when the SDK load is already
    // complete.
    if (load_sdk_complete_) Invoke(1.0, [this] { CheckClickLocalPush_Invoke(); });
    Bridge().LocalPushCancelAll();
}

void KV_AppHelper::CheckClickLocalPush_Invoke() {
    if (!is_click_push_) return;
    LogEvent("click_local_push");
    if (Callback_LocalPushClick) Callback_LocalPushClick();
}

// Off mobile nothing is sent. An empty title is replaced by the product name of the device data.
void KV_AppHelper::LocalPushSend(int64_t after_sec, int id, const std::string& msg, std::string title) {
    if (!Profile().IsMobile()) return;
    if (title.empty()) title = ServiceEnvironment::Current().device.product;
    Bridge().LocalPushSend(after_sec, id, msg, title);
}

void KV_AppHelper::LocalPushCancel(int id) {
    if (Profile().IsMobile()) Bridge().LocalPushCancel(id);
}

void KV_AppHelper::LocalPushCalcelAll() {
    if (Profile().IsMobile()) Bridge().LocalPushCancelAll();
}

// Picks the richest form the API level offers: predefined effects from 29, duration with amplitude
// from 26, and a plain vibration below that.
void KV_AppHelper::Vibrate(VibeEffect effect) {
    if (!Profile().IsAndroid()) return;
    const int api = ServiceEnvironment::Current().device.api_level;
    const int index = static_cast<int>(effect);
    if (api >= 29) {
        if (effect == VibeEffect::Default) {
            Bridge().VibrateOneShot(100, -1);
        } else {
            Bridge().VibratePredefined(kVibeAmplitudes[index]);
        }
    } else if (api >= 26) {
        static constexpr int64_t kMs[] = {100, 70, 100, 150, 50};
        // Android takes -1 as the device's default amplitude; explicit strengths run from 1 to
        // 255.
        static constexpr int kAmp[] = {-1, 10, 30, 128, 5};
        Bridge().VibrateOneShot(kMs[index], kAmp[index]);
    } else if (effect != VibeEffect::Tick) {
        Bridge().Vibrate(100);
    }
}

// Below API 26 the amplitude is ignored. A request under 100 ms starts a 100 ms vibration and
// cancels it after 0.04 s, so 30 and 90 both last about 40 ms; 100 and more are passed on as they
// are.
void KV_AppHelper::Vibrate(int64_t milli_sec, int amp) {
    if (!Profile().IsAndroid()) return;
    if (ServiceEnvironment::Current().device.api_level >= 26) {
        Bridge().VibrateOneShot(milli_sec, amp);
    } else if (milli_sec < 100) {
        Bridge().Vibrate(100);
        Invoke(0.04, [] { Bridge().VibrateCancel(); });
    } else {
        Bridge().Vibrate(milli_sec);
    }
}

void KV_AppHelper::VibratePattern(const std::vector<int64_t>& pattern, int repeat) {
    if (Profile().IsMobile()) Bridge().VibratePattern(pattern, repeat);
}

void KV_AppHelper::VibrateCancel() {
    if (Profile().IsAndroid()) Bridge().VibrateCancel();
}

bool KV_AppHelper::isLoginGPGS_AGC() const { return Cloud() && Cloud()->IsSignedIn(); }

// The callback is kept, not used up: each later sign-in result reaches it too, until another call
// here replaces it.
void KV_AppHelper::Init_GPGS_AGC(std::function<void(bool)> login_callback) {
    callback_login_ = std::move(login_callback);
    GPGS_AGC_LogIn();
}

void KV_AppHelper::GPGS_AGC_LogIn() {
    if (!Cloud()) {
        // Without a cloud service the failure is still reported, but through the queue, so the
        // login callback does not run inside this call.
        Later([this] { GPGS_AGC_UserAuth(false); });
        return;
    }
    // The answer can come after this component is gone; the liveness check must pass before any
    // member is touched.
    Cloud()->SignIn(false, [this, alive = EventLiveness()](bool ok) {
        if (alive()) GPGS_AGC_UserAuth(ok);
    });
}

void KV_AppHelper::GPGS_AGC_UserAuth(bool result) {
    // A failed sign-in keeps the device-based ids.
    if (result && Users() && !Users()->UserId().empty()) {
        kv_user_id_ = Users()->UserId();
        GPGS_AGC_GetUserNickName(nullptr);
    }
    if (callback_login_) callback_login_(result);
}

// Starts the polling when signed in on mobile; otherwise a given callback gets an empty name
// through the queue. A null callback is allowed and only refreshes the stored nickname.
void KV_AppHelper::GPGS_AGC_GetUserNickName(std::function<void(const std::string&)> callback) {
    if (Profile().IsMobile() && isLoginGPGS_AGC() && Users()) {
        StartRoutine(PollUserName(std::move(callback)));
        return;
    }
    if (callback) Later([callback = std::move(callback)] { callback(""); });
}

engine::Routine KV_AppHelper::PollUserName(std::function<void(const std::string&)> callback) {
    double waited = 0.0;
    std::string name;
    while (true) {
        name = Users() ? Users()->UserName() : std::string();
        // The name is read before the limit is tested, so one that is there at once costs no wait.
        // After kNamePollSeconds the loop ends with an empty name, which is then stored and passed
        // on as the answer.
        if (!name.empty() || waited >= kNamePollSeconds) break;
        co_await engine::NextFrame();
        waited += object().world().time().deltaTime();
    }
    kv_nickname_ = name;
    if (callback) callback(name);
}

// The callback gets a null picture when the player is not signed in or no picture arrives within
// kPicturePollSeconds, so it must accept null.
void KV_AppHelper::GPGS_AGC_GetUserPic(std::function<void(std::shared_ptr<const engine::Texture>)> callback) {
    if (Profile().IsMobile() && isLoginGPGS_AGC() && Users()) {
        StartRoutine(PollUserPicture(std::move(callback)));
        return;
    }
    if (callback) Later([callback = std::move(callback)] { callback(nullptr); });
}

engine::Routine KV_AppHelper::PollUserPicture(std::function<void(std::shared_ptr<const engine::Texture>)> callback) {
    double waited = 0.0;
    std::shared_ptr<const engine::Texture> picture;
    // Always at least one frame, so that the answer never comes inside the call.
    co_await engine::NextFrame();
    while (true) {
        picture = Users() ? Users()->UserPicture() : nullptr;
        if (picture || waited >= kPicturePollSeconds) break;
        co_await engine::NextFrame();
        waited += object().world().time().deltaTime();
    }
    if (callback) callback(picture);
}

void KV_AppHelper::GPGS_SignOut() {
    if (Users()) Users()->SignOut();
}

// A score is dropped without notice when the player is not signed in; it is not kept for later.
void KV_AppHelper::GPGS_AGC_SendLeaderboardScore(int64_t score, std::string_view board_id) {
    if (Profile().IsMobile() && isLoginGPGS_AGC() && Cloud()) Cloud()->SubmitScore(board_id, score);
}

// True means that the progress was handed to the user service, not that the platform accepted it.
bool KV_AppHelper::GPGS_AGC_UnlockAchievement(std::string_view achiev_id, float per) {
    if (!Profile().IsMobile() || !isLoginGPGS_AGC() || !Users()) return false;
    // Kept within [0, 100]: a negative or non-numeric progress is reported as 0.
    const double percent = per > 0.f ? std::min(100.0, static_cast<double>(per)) : 0.0;
    Users()->ReportProgress(achiev_id, percent);
    return true;
}

// Adds steps to an incremental achievement; zero or negative steps are ignored.
void KV_AppHelper::GPGS_AddAchievement(std::string_view achiev_id, int increase) {
    if (isLoginGPGS_AGC() && increase > 0 && Users()) Users()->IncrementSteps(achiev_id, increase);
}

void KV_AppHelper::GPGS_AGC_ShowAchievementUI() {
    if (Profile().IsMobile() && isLoginGPGS_AGC() && Users()) Users()->ShowAchievementUI();
}

void KV_AppHelper::GPGS_AGC_ShowLeaderboardUI(std::string_view board_id) {
    if (Profile().IsMobile() && isLoginGPGS_AGC() && Users()) Users()->ShowLeaderboardUI(board_id);
}

void KV_AppHelper::Send_MailCS(std::string_view game_title, std::string_view uid, std::string_view app_ver) {
    engine::UrlOpener::Current().Open(HelperManager::SupportMailUrl(settings_.support_mail_cs, game_title, uid, app_ver));
}

void KV_AppHelper::HomeButtonClick_AOS(bool is_quit_app) {
    // Stored on every platform, even where the task is not moved to the back.
    is_quit_app_restart_state_ = is_quit_app;
    if (Profile().IsAndroid()) Bridge().MoveTaskToBack();
}

void KV_AppHelper::AppRestartAOS() {
    if (!Profile().IsAndroid()) return;
    // The relaunch is requested first, while the process is still running; quitting comes after
    // it.
    Bridge().Relaunch();
    // The process ends through the application's quit, whose path saves.
    if (auto* application = engine::Application::Current()) application->Quit();
}

// Without saving, the quit is requested at once. With saving, the preferences are written first
// and the quit follows 0.4 s later.
void KV_AppHelper::AppQuitForced(bool save_prefs) {
    if (!Profile().IsMobile()) return;
    auto quit = [] {
        if (auto* application = engine::Application::Current()) application->Quit();
    };
    if (!save_prefs) {
        quit();
        return;
    }
    ServicePreferences().Save();
    // The policy keeps the pending quit when the component is disabled in the meantime. The lambda
    // captures nothing, so it does not depend on this object.
    Invoke(0.4, quit, engine::InvokePolicy::KeepWhenDisabled);
}

}  // namespace PJ::Helper
