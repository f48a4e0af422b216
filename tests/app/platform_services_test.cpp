#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/program.h"
#include "core/base/analytics_sink.h"
#include "core/base/platform_services.h"
#include "core/util/time_util.h"
#include "engine/headless/harness.h"
#include "logic/engine_context.h"
#include "rule/event_agent.h"
#include "rule/logic_agent.h"
#include "services/ads_sdk_stand_in.h"
#include "services/helper_event_sink.h"
#include "services/helper_manager.h"
#include "services/interstitial_ad_adapter.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace app {
namespace {

using PJ::Helper::AdsSdkStandIn;

// The program, headless, on each platform kind: the start-up runs and, with no consent given on a
// first run, the analytics file stays unwritten.
TEST(PlatformServicesProgram, NoAnalyticsFileBeforeConsentOnEveryKind) {
    for (auto kind : {engine::PlatformKind::Android, engine::PlatformKind::IOS, engine::PlatformKind::Other}) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("spider_services_" + std::to_string(::getpid()) + "_" +
                          std::string(engine::PlatformKindName(kind)));
        // Leftovers under the same process id would make this something other than a first run.
        std::filesystem::remove_all(dir);
        ProgramOptions options;
        options.headless = true;
        options.frames = 240;
        options.width = 108;
        options.height = 192;
        options.data_dir = dir;
        options.resource_dir = SPIDER_RESOURCE_DIR;
        options.platform = kind;
        EXPECT_EQ(RunProgram(options), 0);
        // The device id shows that the start-up got as far as writing to the data folder, so the
        // missing analytics file below means something.
        EXPECT_TRUE(std::filesystem::exists(dir / "device_id"));
        EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl")) << engine::PlatformKindName(kind);
        std::filesystem::remove_all(dir);
    }
}

// The interstitial road through the logic agent, the facade, the app helper and the SDK stand-in.
class InterstitialRoad : public ::testing::Test {
protected:
    // Members are built in declaration order: logic_ has to come before agent_, which takes its
    // Logic(), and ads_ and sink_ exist by the time the body hands them out.
    InterstitialRoad() : harness_(Config()), agent_(logic_.Logic()) {
        TimeUtil::SetSource(std::make_shared<FixedTimeSource>(1'700'000'000'000));
        PJ::Helper::ServiceEnvironment env;
        env.device.device_id = "road-device";
        env.ads = ads_;
        env.sink = sink_;
        PJ::Helper::KV_AppHelper_Setting settings;
        settings.ad_show_timeout_s = 15;
        env.settings = settings;
        PJ::Helper::ServiceEnvironment::Set(std::move(env));
        // Reset after the environment is set, so a manager left by an earlier test does not carry
        // on here.
        PJ::Helper::HelperManager::ResetInstance();
        Client::Base::PlatformServices services;
        services.interstitial = std::make_shared<PJ::Helper::InterstitialAdAdapter>();
        services.analytics = std::make_shared<PJ::Helper::HelperEventSink>();
        Client::Base::PlatformServices::Set(services);
        agent_.SetAdPlatform(nullptr);  // the wired one
        // Created only once the platform services are in place; the destructor drops it before it
        // resets them.
        events_ = std::make_unique<Client::Rule::EventAgent>();
        auto& helper = PJ::Helper::KV_AppHelper::Instance();
        helper.InitHelper(false, nullptr);
        harness_.Step();
        helper.InterAdNew();
        harness_.Step(2);
    }
    ~InterstitialRoad() override {
        events_.reset();
        Client::Base::PlatformServices::Reset();
        PJ::Helper::HelperManager::ResetInstance();
        PJ::Helper::ServiceEnvironment::Reset();
        TimeUtil::SetSource(nullptr);
    }
    static engine::headless::Harness::Config Config() {
        engine::headless::Harness::Config c;
        // Four frames make one second, so the 15 second show timeout above lasts 15 / 0.25 = 60
        // frames.
        c.delta = 0.25;
        c.trace_updates = false;
        return c;
    }
    // Frames until the result; -1 when none within `limit`.
    int Run(int limit) {
        // The callback holds a reference to this local, so the loop runs to the limit instead of
        // returning at the first result. That also lets a second call from a duplicate close be
        // counted.
        int calls = 0;
        agent_.ShowInterstitialAd(Client::Info::User::AdvViewType::Deal, "", [&] { ++calls; });
        // The result must not arrive inside the show call itself, only in a later frame.
        EXPECT_EQ(calls, 0);
        int at = -1;
        for (int frame = 1; frame <= limit; ++frame) {
            harness_.Step();
            agent_.MoveFrame();
            // Keeps the first frame with a result; later frames leave it alone.
            if (calls > 0 && at < 0) at = frame;
        }
        EXPECT_LE(calls, 1);
        return at;
    }

    engine::headless::Harness harness_;
    PJ::EngineContext logic_;
    Client::Rule::LogicAgent agent_;
    std::unique_ptr<Client::Rule::EventAgent> events_;
    std::shared_ptr<AdsSdkStandIn> ads_ = std::make_shared<AdsSdkStandIn>();
    std::shared_ptr<Client::Base::AnalyticsSinkImpl> sink_ = std::make_shared<Client::Base::AnalyticsSinkImpl>();
};

TEST_F(InterstitialRoad, ShownClosedFailedAndSilent) {
    struct Row {
        AdsSdkStandIn::Interstitial script;
        int frames;
        int max_frames;
        int ads_end;
        bool key_kept;
    };
    // An ad that was closed reports one ads_end and keeps its key, even if the close comes twice.
    // A failed or silent ad reports none and leaves the key at 0. The silent one ends by the
    // timeout: 60 frames plus two to spare gives 62, well inside the 80 that Run allows.
    const Row rows[] = {
        {AdsSdkStandIn::Interstitial::Close, 3, 5, 1, true},
        {AdsSdkStandIn::Interstitial::ShowFail, 3, 3, 0, false},
        {AdsSdkStandIn::Interstitial::DuplicateClose, 3, 5, 1, true},
        {AdsSdkStandIn::Interstitial::Never, 3, 62, 0, false},
    };
    for (const Row& row : rows) {
        AdsSdkStandIn::Script script;
        script.interstitial = row.script;
        script.interstitial_frames = row.frames;
        ads_->SetScript(script);
        // Counts are per row, so events of the row before must go.
        sink_->Clear();
        const int at = Run(80);
        EXPECT_GT(at, 0) << static_cast<int>(row.script);
        EXPECT_LE(at, row.max_frames) << static_cast<int>(row.script);
        EXPECT_EQ(sink_->Count("ads_end"), row.ads_end) << static_cast<int>(row.script);
        EXPECT_EQ(agent_.lastInterstitialAdsKey() != 0, row.key_kept) << static_cast<int>(row.script);
        if (const auto* e = sink_->Last("ads_end"); e && row.ads_end) {
            EXPECT_EQ(e->Keys()[0], "user_id");  // through the facade: common parameters first
            EXPECT_EQ(e->Param("ad_type"), "interstitial");
        }
        // The next interstitial is loaded again after every close.
        harness_.Step(3);
    }
}

}  // namespace
}  // namespace app
