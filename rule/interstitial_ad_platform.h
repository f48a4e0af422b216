#pragma once

#include <functional>
#include <vector>

#include "core/base/interstitial_ad_platform.h"

namespace Client::Rule {

using Base::InterstitialAdPlatform;

// No ad platform is linked: every request is answered "not shown" at the next frame. Tests and the
// headless harness script the answer instead: shown or not shown after a number of frames, or never.
class InterstitialAdPlatformImpl final : public InterstitialAdPlatform {
public:
    static constexpr int kNotShown = 1;

    enum class Outcome { NotShown, Shown, Never };
    struct Script {
        Outcome outcome = Outcome::NotShown;
        int frames = 1;  // frames before the answer; at least 1
    };

    // Applies to the requests that follow.
    void SetScript(Script script) { script_ = script; }
    const Script& script() const { return script_; }

    void ShowInterstitial(OnOutcome on_outcome) override;
    // Answers the requests whose frames have run out, in request order. Never answers inside
    // ShowInterstitial.
    void MoveFrame() override;

    int requestCount() const { return request_count_; }
    size_t pendingCount() const { return pending_.size(); }

private:
    struct Pending {
        Script script;
        int frames_left = 0;
        OnOutcome on_outcome;
    };

    Script script_;
    int request_count_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace Client::Rule
