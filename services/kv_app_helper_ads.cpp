// The interstitial of the app helper: load, show, close, and the bounds that make every show answer.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "services/kv_app_helper_admob_reward_ad.h"
#include "services/ad.h"
#include "services/ads_sdk.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper {
namespace {

// Seconds to wait before loading again, indexed by the load failures in a row; the last entry
// serves every later failure.
constexpr double kReloadDelays[] = {5.0, 30.0, 120.0};

// Time base for the show start, the show timeout and the reload time; without a current world it
// reads 0.0.
double Unscaled() {
    auto* world = engine::World::Current();
    return world ? world->time().unscaledTime() : 0.0;
}

}  // namespace

void KV_AppHelper::Init_AdMobRewardAds() {
    const bool android = ServiceEnvironment::Current().profile.IsAndroid();
    const auto& ids = android ? settings_.AdMob_Reward_ID_AOS : settings_.AdMob_Reward_ID_IOS;
    for (size_t i = 0; i < ids.size(); ++i) {
        engine::Object* child = object().world().CreateObject("Ctr_RVAD" + std::to_string(i), &object());
        child->AddComponent<KV_AppHelper_AdMob_RewardAd>()->InitRewardAd(ids[i]);
        ++rewarded_children_;
    }
}

void KV_AppHelper::Init_AdMobInterstitialAds(const std::string& unit_aos, const std::string& unit_ios) {
    inter_unit_aos_ = unit_aos;
    inter_unit_ios_ = unit_ios;
    InterAdNew();
}

void KV_AppHelper::InterAdNew() { ads().LoadInterstitial(); }

bool KV_AppHelper::isViewInterAdsAble() const { return ads().IsInterstitialReady(); }

void KV_AppHelper::ShowInterAds(std::function<void(int)> close) {
    // A show while one is pending: the earlier caller hears "not shown" on the next frame.
    if (inter_ads_closed_) inter_deferred_.push_back(std::move(inter_ads_closed_));
    // A non-empty callback also marks a pending show, so an absent one becomes a no-op. Callback
    // and start time are set first, so that even an answer given inside the show call finds them.
    inter_ads_closed_ = close ? std::move(close) : [](int) {};
    inter_show_started_ = Unscaled();
    ads().ShowInterstitial();
}

// Gives each show one answer, 0 for closed and 1 for not shown. The member is emptied before the
// call, so the callback can start a new show, and a close notice after a timeout finds nothing
// left to answer.
void KV_AppHelper::AnswerInterstitial(int result) {
    if (!inter_ads_closed_) return;
    auto close = std::move(inter_ads_closed_);
    inter_ads_closed_ = nullptr;
    close(result);
}

void KV_AppHelper::AnswerReplacedInterstitials() {
    if (inter_deferred_.empty()) return;
    // A callback may call ShowInterAds and add to the list; working on a moved copy keeps the loop
    // valid and leaves such additions for the next run.
    auto due = std::move(inter_deferred_);
    inter_deferred_.clear();
    for (auto& close : due) close(1);
}

void KV_AppHelper::MoveInterstitial() {
    if (inter_ads_closed_ && Unscaled() - inter_show_started_ >= settings_.ad_show_timeout_s) {
        engine::Log::Warn("ads", "the interstitial gave no answer in time; reported as not shown");
        AnswerInterstitial(1);
    }
    if (reload_at_ && Unscaled() >= *reload_at_) {
        // Cleared before the load, so that a failure reported during the call can set a new time
        // without losing it.
        reload_at_.reset();
        InterAdNew();
    }
}

void KV_AppHelper::OnAdsNotification(const AdsNotification& n) {
    switch (n.notice) {
        case AdsNotice::InterstitialClosed:
            // The caller first, then the next load, in the close frame.
            AnswerInterstitial(0);
            InterAdNew();
            break;
        case AdsNotice::InterstitialShowFailed:
            // Nothing is left loaded after a failed show: load again, or every later show fails too.
            AnswerInterstitial(1);
            InterAdNew();
            break;
        case AdsNotice::InterstitialReady:
            load_fail_streak_ = 0;
            reload_at_.reset();
            break;
        case AdsNotice::InterstitialLoadFailed: {
            // With no earlier failure the wait is 5 s, then 30 s, then 120 s for the third and all
            // later ones.
            const size_t step = std::min<size_t>(static_cast<size_t>(load_fail_streak_), std::size(kReloadDelays) - 1);
            reload_at_ = Unscaled() + kReloadDelays[step];
            // Only the first failure of a streak opens the box; InterstitialReady sets the streak
            // back to 0.
            if (load_fail_streak_ == 0) ShowAdFailureBox(n.code);
            ++load_fail_streak_;
            break;
        }
        default:
            break;
    }
}

}  // namespace PJ::Helper
