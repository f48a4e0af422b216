#pragma once

#include <functional>

namespace Client::Base {

// The rewarded-video layer that hints and theme unlocks show their videos through; the services
// implement it and the program registers it with the game-wide manager.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    // Shows a rewarded video. `on_reward` runs once, on a later frame, and only when the reward is
    // granted; a later request replaces a pending one.
    virtual void ShowRewardVideo(std::function<void()> on_reward) = 0;
};

}  // namespace Client::Base
