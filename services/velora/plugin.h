/*
 * Forwards exit-ad calls to the SDK object of the current service environment and keeps no state
 * of its own. Callers share one instance, and the SDK is looked up again for each call, so an SDK
 * replaced in the environment is used from the next call on.
 */
#pragma once

#include <string_view>

#include "services/velora/exit_ad_sdk.h"

namespace Velora {

// The bridge to the exit-ad SDK: each operation is the plugin class's operation of the same name.
class Plugin {
public:
    static Plugin& Instance();

    void setCOPPA(bool is_coppa) { Sdk().setCOPPA(is_coppa); }
    void setGDPR(bool is_gdpr) { Sdk().setGDPR(is_gdpr); }
    void prepareInterstitialAd(std::string_view placement_id) { Sdk().prepareInterstitialAd(placement_id); }
    void prepareInterstitialAd(std::string_view placement_id, std::string_view handler_name) {
        Sdk().prepareInterstitialAd(placement_id, handler_name);
    }
    void showInterstitialAd(std::string_view placement_id) { Sdk().showInterstitialAd(placement_id); }
    // The SDK takes a plain int, so the enum's values are part of the contract: Bottom goes out as
    // 1.
    void showBannerAd(std::string_view placement_id, BannerPosition position) {
        Sdk().showBannerAd(placement_id, static_cast<int>(position));
    }
    void showBannerAd(std::string_view placement_id, BannerPosition position, std::string_view handler_name) {
        Sdk().showBannerAd(placement_id, static_cast<int>(position), handler_name);
    }
    void removeBannerAd(std::string_view placement_id) { Sdk().removeBannerAd(placement_id); }
    void setCustomData(std::string_view key, std::string_view data) { Sdk().setCustomData(key, data); }
    void deleteCustomData(std::string_view key) { Sdk().deleteCustomData(key); }
    void clearCustomData() { Sdk().clearCustomData(); }

private:
    // Dereferences the environment's exit_ads, which must be set before any operation above is
    // called.
    static ExitAdSdk& Sdk();
};

}  // namespace Velora
