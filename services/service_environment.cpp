/*
 * Holds the process's service environment in one static object and gives its empty service
 * pointers a default both when it is read and when it is replaced. The two free functions choose
 * between what the program installed and a fallback.
 */
#include "services/service_environment.h"

#include "core/base/game_sound_manager.h"
#include "engine/preferences.h"
#include "services/adjust_events.h"
#include "services/android_bridge.h"
#include "services/ads_sdk_stand_in.h"
#include "services/curl_http_transport.h"
#include "services/review.h"
#include "services/velora/exit_ad_sdk.h"

namespace PJ::Helper {
namespace {

ServiceEnvironment& Storage() {
    static ServiceEnvironment environment;
    return environment;
}

// Tests each pointer separately, so a program may supply one service and leave the rest to the
// defaults; settings, data folder and hooks stay as they are.
void FillDefaults(ServiceEnvironment& environment) {
    if (!environment.ads) environment.ads = std::make_shared<AdsSdkStandIn>();
    if (!environment.exit_ads) environment.exit_ads = std::make_shared<Velora::ExitAdSdkStandIn>();
    if (!environment.bridge) environment.bridge = std::make_shared<AndroidBridgeStandIn>();
    if (!environment.review) environment.review = std::make_shared<ReviewSdkStandIn>();
    if (!environment.attribution) environment.attribution = std::make_shared<AttributionSdkStandIn>();
    if (!environment.transport) environment.transport = std::make_shared<CurlHttpTransport>();
    if (!environment.sink) environment.sink = std::make_shared<Client::Base::AnalyticsSinkImpl>();
}

}  // namespace

ServiceEnvironment& ServiceEnvironment::Current() {
    // Callers get a mutable reference and may have emptied a pointer since the last call, so the
    // defaults are filled in again on each read.
    FillDefaults(Storage());
    return Storage();
}

void ServiceEnvironment::Set(ServiceEnvironment environment) {
    Storage() = std::move(environment);
    FillDefaults(Storage());
}

void ServiceEnvironment::Reset() { Set({}); }

void MuteMusic(bool mute) {
    const auto& hook = ServiceEnvironment::Current().hooks.mute_bgm;
    if (hook) {
        hook(mute);
    } else if (auto* sound = Client::Base::GameSoundManager::instance()) {
        sound->MuteBgm(mute);
    }
}

engine::Preferences& ServicePreferences() {
    // The fallback lasts as long as the process, so values written to it are still there at the
    // next call that finds no current preferences.
    static engine::Preferences fallback;
    auto* current = engine::Preferences::Current();
    return current ? *current : fallback;
}

}  // namespace PJ::Helper
