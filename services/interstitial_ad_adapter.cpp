/*
 * Passes the logic agent's interstitial request to the HelperManager facade, moving the callback
 * along.
 */
#include "services/interstitial_ad_adapter.h"

#include "services/helper_manager.h"

namespace PJ::Helper {

void InterstitialAdAdapter::ShowInterstitial(OnOutcome on_outcome) {
    HelperManager::Instance().ShowInterAds(std::move(on_outcome));
}

}  // namespace PJ::Helper
