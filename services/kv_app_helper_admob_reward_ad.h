#pragma once

#include <functional>
#include <string>

#include "engine/component.h"

// One rewarded-ad unit of the app helper, on its child "Ctr_RVAD<i>". No SDK notification reaches it
// and nothing shows an ad through it: it keeps its unit id and state only.
class KV_AppHelper_AdMob_RewardAd : public engine::Component {
public:
    std::string RewardAdUnitId;
    std::function<void(bool)> RewardAdsCompleted;
    bool isStart = false;
    bool isRewardAdShowComplete = false;
    int RewardedRequestsTry = 0;

    void InitRewardAd(const std::string& unit_id) {
        RewardAdUnitId = unit_id;
        if (isStart) isRewardAdShowComplete = false;
    }
    void LoadRewardAd() { isRewardAdShowComplete = false; }
    void RequestRewarded() { isRewardAdShowComplete = false; }
    void RewardBasedVideo_OnAdLoaded() { RewardedRequestsTry = 0; }
    void RewardedAdOpening() {}

protected:
    void Start() override {
        if (!RewardAdUnitId.empty()) isRewardAdShowComplete = false;
        isStart = true;
    }
};
