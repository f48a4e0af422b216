#pragma once

#include "core/base/rewarded_ad_platform.h"

namespace PJ::Helper {

// The program's rewarded ads for the lower layers: the ad layer's component, put on the app helper's
// object when no other object carries one.
class RewardedAdAdapter final : public Client::Base::RewardedAdPlatform {
public:
    void ShowRewardVideo(OnReward on_reward) override;
    bool IsRewardedVideoAvailable() const override;
};

}  // namespace PJ::Helper
