#pragma once

#include <functional>

#include "core/base/rewarded_ad_platform.h"
#include "engine/singleton.h"

namespace PJ::Helper {
struct AdsNotification;

// The failure message box of the ad layer: "KEY_AD_FAIL_<code>", or "Show Fail : CODE <code>" when
// that has no text; confirm "KEY_BUTTON_OK"; menu Ok_Close with callbacks that do nothing.
void ShowAdFailureBox(int code);
}  // namespace PJ::Helper

namespace Halvane::NetworkSystem {

// The ad layer over the ads SDK: starts it, hands it the pause state and shows rewarded videos.
// A rewarded video mutes the music; the reward, a show failure, the video's close or 60 s without an
// answer bring it back. One instance at a time. The pending callback (one at a time; a later request replaces it) runs only
// on a reward.
class Ad : public engine::Singleton<Ad>, public Client::Base::RewardedAdPlatform {
public:
    static constexpr double kRewardedSilenceSeconds = 60.0;
    static constexpr int kAchievementCounts[] = {1, 10, 20, 30, 40, 50};
    static constexpr const char* kAchievementIds[] = {"WatchADFirst", "WatchAD10", "WatchAD20",
                                                      "WatchAD30",    "WatchAD40", "WatchAD50"};

    void ShowRewardVideo(OnReward on_reward) override;
    bool IsRewardedVideoAvailable() const override;
    bool hasPendingReward() const { return static_cast<bool>(reward_callback_); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnNotification(const PJ::Helper::AdsNotification& notification);
    void Mute(bool mute);
    void RewardPath();

    OnReward reward_callback_;
    bool muted_ = false;
    double muted_since_ = 0.0;
    int subscription_ = 0;
};

}  // namespace Halvane::NetworkSystem
