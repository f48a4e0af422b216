/*
 * Forwards rewarded-ad calls to the ad component, which is looked up again on each call.
 */
#include "services/rewarded_ad_adapter.h"

#include "engine/object.h"
#include "services/ad.h"
#include "services/kv_app_helper.h"

namespace PJ::Helper {
namespace {

Halvane::NetworkSystem::Ad& TheAd() {
    if (auto* ad = Halvane::NetworkSystem::Ad::instance()) return *ad;
    // Reached when no instance exists yet, so even a question about availability can create the
    // component.
    return *KV_AppHelper::Instance().object().AddComponent<Halvane::NetworkSystem::Ad>();
}

}  // namespace

void RewardedAdAdapter::ShowRewardVideo(OnReward on_reward) { TheAd().ShowRewardVideo(std::move(on_reward)); }

bool RewardedAdAdapter::IsRewardedVideoAvailable() const { return TheAd().IsRewardedVideoAvailable(); }

}  // namespace PJ::Helper
