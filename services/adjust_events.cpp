/*
 * Reports finished rewarded ads and certain win counts to the attribution SDK, and separately
 * keeps the latest install conversion data. Both Send overloads end in Track, which turns a
 * 1-based index into a configured token: 1 for the ad, 2 to 7 for the win counts. Init and Track
 * share the same platform and SDK test, but Track does not check that Init has run.
 */
#include "services/adjust_events.h"

#include <array>

#include "core/base/program_settings.h"
#include "services/analytics_recorder.h"
#include "services/service_environment.h"

namespace PJ::Helper {
namespace {

// Position decides the token: entry i maps to index i + 2, so reordering or inserting counts
// changes which token is tracked.
constexpr std::array<int, 6> kClearCounts = {3, 5, 10, 25, 50, 100};

nlohmann::json& ConversionData() {
    static nlohmann::json data = nlohmann::json::object();
    return data;
}

AnalyticsRecorder* Recorder() { return dynamic_cast<AnalyticsRecorder*>(ServiceEnvironment::Current().sink.get()); }

void Track(int index) {
    ServiceEnvironment& env = ServiceEnvironment::Current();
    if (!env.profile.IsAndroid() || !env.attribution) return;
    const auto& tokens = env.settings ? env.settings->attribution.tokens : std::vector<Secret>{};
    // Index 1 reads tokens[0], so the index must be at least 1. With five tokens configured, index
    // 6 fails the test (5 < 5) and the event is still tracked, with an empty token.
    const std::string token = index - 1 < static_cast<int>(tokens.size()) ? tokens[index - 1].reveal() : "";
    env.attribution->Track(index, token);
}

}  // namespace

void AttributionSdkStandIn::Start(const Config& config) {
    starts_.push_back(config);
    if (auto* recorder = Recorder()) {
        recorder->RecordAttributionStart(config.environment + (config.allow_suppress_log ? ",suppress" : ""));
    }
}

void AttributionSdkStandIn::Track(int token_index, const std::string&) {
    tracked_.push_back(token_index);
    // Only the index is recorded; the token itself is not kept.
    if (auto* recorder = Recorder()) recorder->RecordAttributionTrack(token_index);
}

void AdjustEvents::Init() {
    ServiceEnvironment& env = ServiceEnvironment::Current();
    if (!env.profile.IsAndroid() || !env.attribution) return;
    const KV_AppHelper_Setting settings = env.settings ? *env.settings : KV_AppHelper_Setting{};
    const auto& a = settings.attribution;
    AttributionSdk::Config config;
    config.log_level = a.log_level;
    config.allow_suppress_log = a.log_level == "suppress";
    // The sandbox is a developer switch, off unless the program turns it on.
    config.environment = Client::Base::ProgramSettings::Current().dev.mode ? "sandbox" : "production";
    config.send_in_background = a.send_in_background;
    config.event_buffering = a.event_buffering;
    config.deferred_deep_link = a.deferred_deep_link;
    // The config carries only whether an app token is set, not its value.
    config.has_app_token = !a.app_token.empty();
    env.attribution->Start(config);
}

void AdjustEvents::Send(EAdjustEvent event) {
    // Other enum values track nothing here; win counts go through the int overload.
    if (event == EAdjustEvent::ad_reward_fin) Track(1);
}

int AdjustEvents::TokenForClearCount(int total_clear) {
    for (size_t i = 0; i < kClearCounts.size(); ++i) {
        // Only exact counts match: 25 sits at i = 3 and gives 5, while 26 falls through to 0,
        // which Send treats as nothing to track.
        if (kClearCounts[i] == total_clear) return static_cast<int>(i) + 2;
    }
    return 0;
}

void AdjustEvents::Send(int total_clear) {
    if (const int index = TokenForClearCount(total_clear)) Track(index);
}

void InstallAttribution::didReceiveConversionData(const std::string& conversion_data) {
    // The false argument turns parse exceptions off: malformed text gives a discarded value, which
    // is not an object and so ends as an empty map.
    nlohmann::json parsed = nlohmann::json::parse(conversion_data, nullptr, false);
    ConversionData() = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
}

// The reference stays valid, but its contents change with the next callback or Reset; copy what
// must last.
const nlohmann::json& InstallAttribution::AF_ConvDataDic() { return ConversionData(); }

void InstallAttribution::Reset() { ConversionData() = nlohmann::json::object(); }

}  // namespace PJ::Helper
