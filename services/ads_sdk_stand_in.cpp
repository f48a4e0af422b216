/*
 * Answers ad calls from a script. Load and show calls record themselves, then queue notifications
 * with a frame countdown; MoveFrame goes through the due ones, updates the interstitial state and
 * passes each to the subscribed listeners. The script is read at the moment of the call, so
 * changing it later leaves queued answers as they were. An interstitial shows only after its ready
 * notification was delivered; a rewarded video needs no load.
 */
#include "services/ads_sdk_stand_in.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "services/due_entries.h"

namespace PJ::Helper {

namespace {
// Indexed by the numeric value of AdsNotice, so the names must stay in the enumerators' order.
constexpr std::array<std::string_view, 21> kNoticeNames = {
    "banner_loaded",         "banner_load_failed",          "banner_clicked",
    "banner_screen_presented", "banner_screen_dismissed",   "banner_left_application",
    "interstitial_ready",    "interstitial_load_failed",    "interstitial_show_succeeded",
    "interstitial_show_failed", "interstitial_clicked",     "interstitial_opened",
    "interstitial_closed",   "rewarded_opened",             "rewarded_closed",
    "rewarded_availability_changed", "rewarded_started",    "rewarded_ended",
    "rewarded",              "rewarded_show_failed",        "rewarded_clicked",
};
}  // namespace

std::string_view AdsNoticeName(AdsNotice notice) { return kNoticeNames[static_cast<size_t>(notice)]; }

uint64_t CurrentFrame() {
    if (auto* engine = engine::Engine::Current()) return engine->currentFrame();
    return 0;
}

int AdsSdkStandIn::CallCount(std::string_view name) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

void AdsSdkStandIn::Record(std::string name, std::string argument) {
    calls_.push_back({CurrentFrame(), std::move(name), std::move(argument)});
}

static AdsNotification Notice(AdsNotice notice, int code = 0) {
    AdsNotification n;
    n.notice = notice;
    n.code = code;
    return n;
}

static AdsNotification Reward() {
    AdsNotification n = Notice(AdsNotice::Rewarded);
    n.placement = "DefaultRewardedVideo";
    return n;
}

void AdsSdkStandIn::Schedule(int frames, AdsNotification notification) {
    // The minimum of 1 turns 0 or -5 into the next frame, which keeps answers out of the call
    // itself.
    queue_.push_back({std::max(1, frames), std::move(notification)});
}

void AdsSdkStandIn::ValidateIntegration() { Record("ValidateIntegration"); }

void AdsSdkStandIn::Init(std::string_view app_key) {
    // The key is a secret: only its length is kept.
    Record("Init", "<" + std::to_string(app_key.size()) + " chars>");
}

void AdsSdkStandIn::OnApplicationPause(bool paused) { Record("OnApplicationPause", paused ? "true" : "false"); }

void AdsSdkStandIn::LoadInterstitial() {
    Record("LoadInterstitial");
    // An earlier ready ad is dropped at once, so IsInterstitialReady is false until a ready
    // notification is delivered.
    interstitial_ready_ = false;
    if (script_.load == Load::Never) return;
    interstitial_loading_ = true;
    if (script_.load == Load::Ok) {
        Schedule(script_.load_frames, Notice(AdsNotice::InterstitialReady));
    } else {
        Schedule(script_.load_frames, Notice(AdsNotice::InterstitialLoadFailed, script_.error_code));
    }
}

void AdsSdkStandIn::ShowInterstitial() {
    Record("ShowInterstitial");
    // A show uses up the loaded ad, so readiness is remembered before it is cleared. With nothing
    // ready the show fails with 509, whatever the script says; a ready ad scripted to fail reports
    // script_.error_code instead.
    const bool ready = interstitial_ready_;
    interstitial_ready_ = false;
    if (!ready || script_.interstitial == Interstitial::ShowFail) {
        Schedule(1, Notice(AdsNotice::InterstitialShowFailed, ready ? script_.error_code : 509));
        return;
    }
    if (script_.interstitial == Interstitial::Never) return;
    Schedule(1, Notice(AdsNotice::InterstitialOpened));
    Schedule(1, Notice(AdsNotice::InterstitialShowSucceeded));
    Schedule(script_.interstitial_frames, Notice(AdsNotice::InterstitialClosed));
    if (script_.interstitial == Interstitial::DuplicateClose) {
        // With interstitial_frames at 30, the closes are queued 30 and 31 frames ahead.
        Schedule(script_.interstitial_frames + 1, Notice(AdsNotice::InterstitialClosed));
    }
}

void AdsSdkStandIn::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    // At least 2 keeps n - 1 at 1 or more, one frame ahead of n. With 30, Full opens and starts on
    // frame 1, ends on 29, then rewards and closes on 30; RewardAfterClose closes on 29 and
    // rewards on 30.
    const int n = std::max(2, script_.rewarded_frames);
    switch (script_.rewarded) {
        case Rewarded::Full:
            Schedule(1, Notice(AdsNotice::RewardedOpened));
            Schedule(1, Notice(AdsNotice::RewardedStarted));
            Schedule(n - 1, Notice(AdsNotice::RewardedEnded));
            Schedule(n, Reward());
            Schedule(n, Notice(AdsNotice::RewardedClosed));
            break;
        case Rewarded::RewardAfterClose:
            Schedule(1, Notice(AdsNotice::RewardedOpened));
            Schedule(n - 1, Notice(AdsNotice::RewardedClosed));
            Schedule(n, Reward());
            break;
        case Rewarded::CloseWithoutReward:
            Schedule(1, Notice(AdsNotice::RewardedOpened));
            Schedule(n, Notice(AdsNotice::RewardedClosed));
            break;
        case Rewarded::Fail:
            Schedule(1, Notice(AdsNotice::RewardedShowFailed, script_.error_code));
            break;
        case Rewarded::Never:
            break;
    }
}

void AdsSdkStandIn::MoveFrame() {
    const std::vector<Queued> due = TakeDue(queue_);
    for (const Queued& queued : due) {
        const AdsNotification& n = queued.notification;
        // The state changes before delivery, so a listener told that the ad is ready can show it
        // at once.
        if (n.notice == AdsNotice::InterstitialReady) {
            interstitial_loading_ = false;
            interstitial_ready_ = true;
        } else if (n.notice == AdsNotice::InterstitialLoadFailed) {
            interstitial_loading_ = false;
        }
        // A copy: a listener may subscribe or unsubscribe.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) {
            if (listener) listener(n);
        }
    }
}

int AdsSdkStandIn::Subscribe(Listener listener) {
    // Ids start at 1 and are not reused; the map keeps them sorted, so listeners are called in
    // order of subscription. An empty listener gets an id too, but is skipped on delivery.
    listeners_[++next_listener_] = std::move(listener);
    return next_listener_;
}

void AdsSdkStandIn::Unsubscribe(int id) { listeners_.erase(id); }

}  // namespace PJ::Helper
