#pragma once

#include <functional>

namespace Client::Base {

// Rewarded videos. `on_reward` runs only when the reward is granted, on a later frame; a failed or
// skipped video never runs it. One request is pending at a time: a later one replaces it.
class RewardedAdPlatform {
public:
    using OnReward = std::function<void()>;

    virtual ~RewardedAdPlatform() = default;
    virtual void ShowRewardVideo(OnReward on_reward) = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
};

}  // namespace Client::Base
