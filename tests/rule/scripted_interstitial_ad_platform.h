#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "core/base/interstitial_ad_platform.h"

namespace Client::Rule::Testing {

// The rule tests' ad platform: each request is answered shown or not shown after a number of
// frames, or never, as scripted. Never answers inside ShowInterstitial.
class ScriptedInterstitialAdPlatform final : public Base::InterstitialAdPlatform {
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

    void ShowInterstitial(OnOutcome on_outcome) override {
        ++request_count_;
        pending_.push_back({script_, std::max(1, script_.frames), std::move(on_outcome)});
    }
    // Answers the requests whose frames have run out, in request order.
    void MoveFrame() override {
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->script.outcome != Outcome::Never && --it->frames_left <= 0) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        // Answered after the list is settled, so a handler may request the next ad.
        for (Pending& request : due) {
            if (request.on_outcome) request.on_outcome(request.script.outcome == Outcome::Shown ? 0 : kNotShown);
        }
    }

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

}  // namespace Client::Rule::Testing
