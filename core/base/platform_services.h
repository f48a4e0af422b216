#pragma once

#include <memory>

#include "core/base/analytics_sink.h"
#include "core/base/interstitial_ad_platform.h"
#include "core/base/rewarded_ad_platform.h"

namespace Client::Base {

// The platform services that the program wires in for the lower layers. Empty slots mean "not wired":
// each user then falls back to its own stand-in.
struct PlatformServices {
    std::shared_ptr<InterstitialAdPlatform> interstitial;
    std::shared_ptr<AnalyticsSink> analytics;
    std::shared_ptr<RewardedAdPlatform> rewarded;

    static const PlatformServices& Current();
    static void Set(PlatformServices services);
    static void Reset() { Set({}); }
};

}  // namespace Client::Base
