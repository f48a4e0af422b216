#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/analytics_sink.h"
#include "core/util/time_util.h"
#include "engine/headless/harness.h"
#include "engine/preferences.h"
#include "services/ads_sdk_stand_in.h"
#include "services/adjust_events.h"
#include "services/analytic_manager.h"
#include "services/helper_manager.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace PJ::Helper::Test {

// A fresh helper on the headless harness: dt 0.25 s, a fixed clock, preferences in memory, a memory
// sink and the scripted stand-ins.
class ServicesFixture {
public:
    static constexpr int64_t kNowMs = 1'700'000'000'000;  // 2023-11-14T22:13:20Z

    explicit ServicesFixture(engine::PlatformKind kind = engine::PlatformKind::Other,
                             KV_AppHelper_Setting settings = DefaultSettings(),
                             engine::headless::Harness::Config config = MakeConfig())
        : harness_(std::move(config)) {
        TimeUtil::SetSource(clock_);
        ServiceEnvironment env;
        env.profile.kind = kind;
        env.device.device_id = "0123abcd-0000-4000-8000-00000000beef";
        env.device.language = "en";
        env.device.locale_country = "US";
        env.settings = std::move(settings);
        env.ads = ads_;
        env.sink = sink_;
        env.attribution = attribution_;
        // Captures `this`, so the hook is valid only while the fixture lives at the same address;
        // do not copy or move a fixture.
        env.hooks.mute_bgm = [this](bool mute) { mute_log_.push_back(mute); };
        // The environment is moved away here, so all its fields must be filled in before this
        // line.
        ServiceEnvironment::Set(std::move(env));
        HelperManager::ResetInstance();
    }
    ~ServicesFixture() {
        // The instance goes first, while the environment, the clock and the harness it may use
        // still exist.
        HelperManager::ResetInstance();
        ServiceEnvironment::Reset();
        TimeUtil::SetSource(nullptr);
    }

    static KV_AppHelper_Setting DefaultSettings() {
        KV_AppHelper_Setting s;
        s.PackageName = "com.example.spider";
        s.AdMob_Interstitial_ID_AOS = "inter-aos";
        s.AdMob_Interstitial_ID_IOS = "inter-ios";
        return s;
    }
    static engine::headless::Harness::Config MakeConfig() {
        engine::headless::Harness::Config config;
        // Four frames make one second, so a wait of 2 s takes 8 steps.
        config.delta = 0.25;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;  // the popup templates
        return config;
    }

    engine::headless::Harness& harness() { return harness_; }
    engine::Preferences& prefs() { return harness_.preferences(); }
    AdsSdkStandIn& ads() { return *ads_; }
    Client::Base::AnalyticsSinkImpl& sink() { return *sink_; }
    AttributionSdkStandIn& attribution() { return *attribution_; }
    FixedTimeSource& clock() { return *clock_; }
    const std::vector<bool>& muteLog() const { return mute_log_; }

    // Instance, InitHelper and one frame so that the helper has started.
    KV_AppHelper& StartHelper() {
        KV_AppHelper& helper = KV_AppHelper::Instance();
        helper.InitHelper(true, nullptr);
        harness_.Step();
        return helper;
    }
    // Steps until the start-up is complete; the frame count after LoadSDK.
    int RunStartUp(KV_AppHelper& helper, int limit = 40) {
        helper.LoadSDK();
        // Steps before it asks, so the smallest result is 1. The default limit of 40 frames covers
        // 10 s of frame time; -1 means the start-up was still not complete by then.
        for (int n = 1; n <= limit; ++n) {
            harness_.Step();
            if (helper.LoadSdkComplete()) return n;
        }
        return -1;
    }

private:
    std::shared_ptr<FixedTimeSource> clock_ = std::make_shared<FixedTimeSource>(kNowMs);
    engine::headless::Harness harness_;
    std::shared_ptr<AdsSdkStandIn> ads_ = std::make_shared<AdsSdkStandIn>();
    std::shared_ptr<Client::Base::AnalyticsSinkImpl> sink_ = std::make_shared<Client::Base::AnalyticsSinkImpl>();
    std::shared_ptr<AttributionSdkStandIn> attribution_ = std::make_shared<AttributionSdkStandIn>();
    // One entry per call of the mute hook, in call order, so a test can check that a mute was
    // followed by its unmute.
    std::vector<bool> mute_log_;
};

}  // namespace PJ::Helper::Test
