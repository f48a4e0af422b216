/*
 * Fills the global service slots for one run and empties them again. The constructor sets the
 * service environment first, then the URL opener, the user service and the ad and analytics
 * adapters; the destructor removes them in the reverse order. The slots for the opener and the
 * user service hold raw pointers to objects owned here.
 */
#include "app/service_wiring.h"

#include "app/service_hooks.h"
#include "core/base/platform_services.h"
#include "core/info/game_user_service.h"
#include "engine/sdl/sdl_url_opener.h"
#include "engine/url_opener.h"
#include "services/analytics_recorder.h"
#include "services/game_user_service_impl.h"
#include "services/helper_event_sink.h"
#include "services/helper_manager.h"
#include "services/http_transport.h"
#include "services/interstitial_ad_adapter.h"
#include "services/rewarded_ad_adapter.h"
#include "services/service_environment.h"

namespace app {

ServiceWiring::ServiceWiring(engine::PlatformProfile profile, const std::filesystem::path& data_dir, bool headless) {
    using namespace PJ::Helper;
    ServiceEnvironment env;
    env.profile = profile;
    env.data_folder = data_dir;
    env.device = DeviceInfo::Desktop(data_dir);
    // Consent is asked of the current HelperManager at each call, so the answer follows later
    // changes and the reset below.
    env.sink = std::make_shared<AnalyticsRecorder>(data_dir, [] { return HelperManager::Instance().HasConsent(); });
    env.hooks = GameServiceHooks();
    ServiceEnvironment::Set(std::move(env));
    // Drops a manager left from an earlier run, so the next Instance() call starts under the
    // environment just set.
    HelperManager::ResetInstance();

    if (headless) {
        opener_ = std::make_unique<engine::RecordingUrlOpener>();
    } else {
        opener_ = std::make_unique<engine::sdl::SdlUrlOpener>();
    }
    engine::UrlOpener::SetCurrent(opener_.get());
    users_ = std::make_unique<GameUserServiceImpl>();
    Client::Info::GameUserService::SetCurrent(users_.get());

    Client::Base::PlatformServices services;
    services.interstitial = std::make_shared<InterstitialAdAdapter>();
    services.analytics = std::make_shared<HelperEventSink>();
    services.rewarded = std::make_shared<RewardedAdAdapter>();
    Client::Base::PlatformServices::Set(std::move(services));
    InstallStoreReview();
}

// opener_ and users_ are freed after this body, once their slots are empty. The helper manager
// goes before the environment it works in.
ServiceWiring::~ServiceWiring() {
    UninstallStoreReview();
    Client::Base::PlatformServices::Reset();
    // Clears the slot only if it still holds this object's service, so a replacement set by
    // someone else stays.
    if (Client::Info::GameUserService::Current() == users_.get()) Client::Info::GameUserService::SetCurrent(nullptr);
    engine::UrlOpener::SetCurrent(nullptr);
    PJ::Helper::HelperManager::ResetInstance();
    PJ::Helper::ServiceEnvironment::Reset();
}

}  // namespace app
