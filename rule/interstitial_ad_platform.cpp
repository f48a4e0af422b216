#include "rule/interstitial_ad_platform.h"

#include <algorithm>

namespace Client::Rule {

void InterstitialAdPlatformImpl::ShowInterstitial(OnOutcome on_outcome) {
    ++request_count_;
    pending_.push_back({script_, std::max(1, script_.frames), std::move(on_outcome)});
}

void InterstitialAdPlatformImpl::MoveFrame() {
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

}  // namespace Client::Rule
