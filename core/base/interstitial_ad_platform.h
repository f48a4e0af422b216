#pragma once

#include <functional>

namespace Client::Base {

// The platform layer that shows full-screen ads. It reports each request's outcome once, on a later
// frame: 0 when the ad was shown and closed, any other value when it was not shown.
class InterstitialAdPlatform {
public:
    using OnOutcome = std::function<void(int outcome)>;

    virtual ~InterstitialAdPlatform() = default;
    virtual void ShowInterstitial(OnOutcome on_outcome) = 0;
    // Once per frame.
    virtual void MoveFrame() = 0;
};

}  // namespace Client::Base
