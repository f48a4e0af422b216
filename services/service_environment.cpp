#include "services/service_environment.h"

#include "engine/preferences.h"
#include "services/adjust_events.h"
#include "services/ads_sdk_stand_in.h"
#include "services/curl_http_transport.h"

namespace PJ::Helper {
namespace {

ServiceEnvironment& Storage() {
    static ServiceEnvironment environment;
    return environment;
}

void FillDefaults(ServiceEnvironment& environment) {
    if (!environment.ads) environment.ads = std::make_shared<AdsSdkStandIn>();
    if (!environment.attribution) environment.attribution = std::make_shared<AttributionSdkStandIn>();
    if (!environment.transport) environment.transport = std::make_shared<CurlHttpTransport>();
    if (!environment.sink) environment.sink = std::make_shared<Client::Base::AnalyticsSinkImpl>();
}

}  // namespace

ServiceEnvironment& ServiceEnvironment::Current() {
    FillDefaults(Storage());
    return Storage();
}

void ServiceEnvironment::Set(ServiceEnvironment environment) {
    Storage() = std::move(environment);
    FillDefaults(Storage());
}

void ServiceEnvironment::Reset() { Set({}); }

engine::Preferences& ServicePreferences() {
    static engine::Preferences fallback;
    auto* current = engine::Preferences::Current();
    return current ? *current : fallback;
}

}  // namespace PJ::Helper
