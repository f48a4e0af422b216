/*
 * Runs rewarded videos over the ads SDK and turns its notifications into a reward, a failure box
 * or just the return of the music. Awake subscribes, ShowRewardVideo mutes and stores the
 * callback, and OnNotification later settles both. Update ends a mute that got no answer but
 * leaves the callback pending. The service environment must hold an SDK object from Awake to
 * OnDestroy.
 */
#include "services/ad.h"

#include <string>

#include "engine/localization.h"
#include "engine/world.h"
#include "services/adjust_events.h"
#include "services/ads_sdk.h"
#include "services/service_environment.h"

namespace PJ::Helper {

void ShowAdFailureBox(int code) {
    const auto* localization = engine::Localization::Current();
    std::string text = localization ? localization->Text("KEY_AD_FAIL_" + std::to_string(code)) : std::string();
    if (text.empty()) text = "Show Fail : CODE " + std::to_string(code);
    // The confirm text has no fallback of its own: without a localization the hook gets an empty
    // string.
    const std::string confirm = localization ? localization->Text("KEY_BUTTON_OK") : std::string();
    if (const auto& box = ServiceEnvironment::Current().hooks.show_failure_box) box(text, confirm);
}

}  // namespace PJ::Helper

namespace Halvane::NetworkSystem {
namespace {

double Unscaled() {
    auto* world = engine::World::Current();
    return world ? world->time().unscaledTime() : 0.0;
}

PJ::Helper::AdsSdk& Sdk() { return *PJ::Helper::ServiceEnvironment::Current().ads; }

}  // namespace

void Ad::Awake() {
    Singleton::Awake();
    const auto& env = PJ::Helper::ServiceEnvironment::Current();
    // In the editor the SDK is not initialised here, but the subscription below is still made, so
    // notifications are handled there too.
    if (!env.profile.editor) {
        Sdk().ValidateIntegration();
        const auto& settings = env.settings ? *env.settings : PJ::Helper::KV_AppHelper_Setting{};
        if (env.profile.IsIOS()) {
            Sdk().Init(settings.IOSAppKey.reveal());
        } else if (env.profile.IsAndroid()) {
            Sdk().Init(settings.AndroidAppKey.reveal());
        } else {
            Sdk().Init("unexpected_platform");
        }
    }
    // The listener captures this, so it asks alive() before touching the object.
    subscription_ = Sdk().Subscribe([this, alive = EventLiveness()](const PJ::Helper::AdsNotification& n) {
        if (alive()) OnNotification(n);
    });
}

void Ad::OnDestroy() {
    Sdk().Unsubscribe(subscription_);
    // The time limit in Update ends with this object, so a mute still running has to be lifted
    // here.
    if (muted_) Mute(false);
    Singleton::OnDestroy();
}

void Ad::OnApplicationPause(bool paused) {
    if (!PJ::Helper::ServiceEnvironment::Current().profile.editor) Sdk().OnApplicationPause(paused);
}

void Ad::Mute(bool mute) {
    muted_ = mute;
    // Each new request restarts the limit: muted at 100.0, the music returns on the first Update
    // at 160.0 or later.
    if (mute) muted_since_ = Unscaled();
    PJ::Helper::MuteMusic(mute);
}

void Ad::ShowRewardVideo(OnReward on_reward) {
    Mute(true);
    reward_callback_ = std::move(on_reward);
    Sdk().ShowRewardedVideo();
}

bool Ad::IsRewardedVideoAvailable() const { return Sdk().IsRewardedVideoAvailable(); }

void Ad::Update() {
    if (muted_ && Unscaled() - muted_since_ >= kRewardedSilenceSeconds) Mute(false);
}

void Ad::RewardPath() {
    Mute(false);
    PJ::Helper::AdjustEvents::Send(PJ::Helper::EAdjustEvent::ad_reward_fin);
    const auto& hooks = PJ::Helper::ServiceEnvironment::Current().hooks;
    if (hooks.count_rewarded_ad) {
        const int count = hooks.count_rewarded_ad();
        for (size_t i = 0; i < std::size(kAchievementCounts); ++i) {
            // Counts match exactly and share their position with the ids: 10 is at index 1 and
            // reports "WatchAD10", while 11 reports nothing. Both arrays must keep the same order
            // and length.
            if (count == kAchievementCounts[i] && hooks.increment_achievement) {
                hooks.increment_achievement(kAchievementIds[i], 100);
            }
        }
    }
    if (reward_callback_) {
        // Moved out and cleared before the call, so a callback that requests another video does
        // not have its new callback wiped.
        auto callback = std::move(reward_callback_);
        reward_callback_ = nullptr;
        callback();
    }
}

void Ad::OnNotification(const PJ::Helper::AdsNotification& n) {
    using PJ::Helper::AdsNotice;
    switch (n.notice) {
        case AdsNotice::Rewarded:
            RewardPath();
            break;
        case AdsNotice::RewardedShowFailed:
            Mute(false);
            // After a failed show the callback is dropped, so a later reward notification finds
            // nothing to run.
            reward_callback_ = nullptr;
            PJ::Helper::ShowAdFailureBox(n.code);
            break;
        case AdsNotice::RewardedClosed:
            // The callback stays pending: a reward that comes after the close still pays once.
            if (muted_) Mute(false);
            break;
        default:
            break;
    }
}

}  // namespace Halvane::NetworkSystem
