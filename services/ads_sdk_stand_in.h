#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "services/ads_sdk.h"

namespace PJ::Helper {

// The ads SDK of this build: no network, scripted answers. Every answer comes on a later frame
// (counted by MoveFrame), never inside the call; every call is recorded with its frame.
class AdsSdkStandIn final : public AdsSdk {
public:
    enum class Load { Ok, Fail, Never };
    enum class Interstitial { Close, ShowFail, Never, DuplicateClose };
    enum class Rewarded { Full, RewardAfterClose, CloseWithoutReward, Fail, Never };

    struct Script {
        Load load = Load::Ok;
        int load_frames = 1;
        Interstitial interstitial = Interstitial::Close;
        int interstitial_frames = 30;  // frames from the show to the close
        Rewarded rewarded = Rewarded::Full;
        int rewarded_frames = 30;  // frames from the show to the reward
        int error_code = 0;
        bool rewarded_available = true;
    };

    struct Call {
        uint64_t frame = 0;
        std::string name;
        std::string argument;
    };

    void SetScript(Script script) { script_ = script; }
    const Script& script() const { return script_; }
    const std::vector<Call>& calls() const { return calls_; }
    int CallCount(std::string_view name) const;
    // Notifications waiting to be delivered.
    size_t queuedCount() const { return queue_.size(); }

    void ValidateIntegration() override;
    void Init(std::string_view app_key) override;
    void OnApplicationPause(bool paused) override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsInterstitialReady() const override { return interstitial_ready_; }
    void ShowRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return script_.rewarded_available; }
    void MoveFrame() override;
    int Subscribe(Listener listener) override;
    void Unsubscribe(int id) override;

private:
    struct Queued {
        int frames_left = 1;
        AdsNotification notification;
    };
    void Record(std::string name, std::string argument = {});
    void Schedule(int frames, AdsNotification notification);

    Script script_;
    std::vector<Call> calls_;
    std::vector<Queued> queue_;
    std::map<int, Listener> listeners_;
    int next_listener_ = 0;
    bool interstitial_ready_ = false;
    bool interstitial_loading_ = false;
};

// The frame being run, for records of stand-in calls (0 without an engine).
uint64_t CurrentFrame();

}  // namespace PJ::Helper
