#pragma once

#include "core/base/interstitial_ad_platform.h"

namespace PJ::Helper {

// The program's interstitial platform for the logic agent: the facade's ShowInterAds, which answers
// each request once, on a later frame, within the settings' bound.
class InterstitialAdAdapter final : public Client::Base::InterstitialAdPlatform {
public:
    void ShowInterstitial(OnOutcome on_outcome) override;
    // The app helper moves the SDK on by itself.
    void MoveFrame() override {}
};

}  // namespace PJ::Helper
