/*
 * Starts the helper against recorded services and checks what the start-up leaves behind:
 * preferences, event records, ad calls, log lines and the frame on which it completes. Stored
 * state is seeded first, because the user id and install day are already settled when StartHelper
 * returns. Loading then runs by LoadSDK and single steps where the frame of a record matters, or
 * by RunStartUp, whose positive result means completion. The override test changes the shared
 * ServiceEnvironment after building the fixture and before starting the helper.
 */
#include <gtest/gtest.h>

#include "../engine/test_folder.h"
#include "engine/base/log.h"
#include "engine/object.h"
#include "services/ad.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Client::Base::AnalyticsEvent;
using engine::PlatformKind;

struct KindCase {
    PlatformKind kind;
    const char* sign_up;
};

class StartUpTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(StartUpTest, FirstRunCompletesOneSecondAndThreeFramesAfterLoadSdk) {
    ServicesFixture f(GetParam().kind);
    KV_AppHelper& helper = f.StartHelper();
    EXPECT_TRUE(helper.isNRU());
    EXPECT_EQ(helper.dayFromInstall(), 0);
    EXPECT_EQ(f.prefs().GetString(KV_AppHelper::kUserIdKey), helper.ev_uuid());
    EXPECT_EQ(f.prefs().GetString("INSTALL_DATE"), "2023-11-14T00:00:00");
    EXPECT_EQ(helper.KV_Nickname(), "Userbeef");

    helper.LoadSDK();
    const uint64_t f0 = f.harness().frame();
    std::vector<std::pair<uint64_t, std::string>> seen;
    // Seven steps are expected; the limit of twelve ends the loop if the completion never comes,
    // and the assertion after it then fails.
    for (int i = 0; i < 12 && !helper.LoadSdkComplete(); ++i) {
        // Records from this index up to the new size were written by this one step, so they share
        // its frame number, as the four records of frame 6 do.
        const size_t before = f.sink().records().size();
        f.harness().Step();
        for (size_t r = before; r < f.sink().records().size(); ++r) {
            seen.emplace_back(f.harness().frame() - f0, f.sink().records()[r].name);
        }
    }
    ASSERT_TRUE(helper.LoadSdkComplete());
    EXPECT_EQ(f.harness().frame() - f0, 7u);
    const std::vector<std::pair<uint64_t, std::string>> expected = {
        {5, "init_appHelper_complete"}, {6, "sign_up"}, {6, ""}, {6, "LANG"}, {6, "af_first_open"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(f.sink().Last("sign_up")->Param("method"), GetParam().sign_up);
    EXPECT_EQ(f.prefs().GetInt("LGEV_AFFO"), 1);
    EXPECT_EQ(f.ads().CallCount("LoadInterstitial"), 1);
}

TEST_P(StartUpTest, SecondRunKeepsTheStoredIdAndCompletesAFrameEarlier) {
    ServicesFixture f(GetParam().kind);
    // Together the three stored values make this a returning user, and they have to be written
    // before StartHelper. With today at 14 November, an install on the 11th gives 14 - 11 = 3
    // days.
    f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored-id");
    f.prefs().SetString("INSTALL_DATE", "2023-11-11T00:00:00");
    f.prefs().SetInt("LGEV_AFFO", 1);
    KV_AppHelper& helper = f.StartHelper();
    EXPECT_FALSE(helper.isNRU());
    EXPECT_EQ(helper.ev_uuid(), "stored-id");
    EXPECT_EQ(helper.dayFromInstall(), 3);
    EXPECT_EQ(f.RunStartUp(helper), 6);
    EXPECT_EQ(f.sink().Count("sign_up"), 0);
    EXPECT_EQ(f.sink().Count(AnalyticsEvent::Kind::AttributionEvent, "af_first_open"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StartUpTest,
                         ::testing::Values(KindCase{PlatformKind::Android, "Google"}, KindCase{PlatformKind::IOS, "Apple"},
                                           KindCase{PlatformKind::Other, "Apple"}),
                         [](const auto& info) { return std::string(engine::PlatformKindName(info.param.kind)); });

TEST(StartUp, InitHelperCallbackRunsAtTheStartOrAtOnce) {
    ServicesFixture f;
    int calls = 0;
    // Taken directly and not through StartHelper, so that the start has not happened yet. The
    // first callback therefore waits for a step, the second runs inside its call, and the last
    // step shows that neither runs twice.
    KV_AppHelper& helper = KV_AppHelper::Instance();
    helper.InitHelper(false, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    f.harness().Step();
    EXPECT_EQ(calls, 1);
    helper.InitHelper(false, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    f.harness().Step();
    EXPECT_EQ(calls, 2);
}

TEST(StartUp, NoSecretReachesTheLogOrTheRecords) {
    // The same text is planted in front of each secret set below, so one search finds a leak of
    // whichever it is. Its 11 characters are the length the masked form reports.
    const std::string marker = "MARKER-7f3a";
    KV_AppHelper_Setting settings = ServicesFixture::DefaultSettings();
    settings.AppsFlyerDevKey = Secret(marker + "dev");
    settings.AndroidAppKey = Secret(marker + "aos");
    settings.IOSAppKey = Secret(marker + "ios");
    settings.Url_DB = Secret(marker + "db");
    settings.attribution.app_token = Secret(marker + "app");
    for (int i = 0; i < 7; ++i) settings.attribution.tokens.emplace_back(marker + std::to_string(i));
    for (auto kind : {PlatformKind::Android, PlatformKind::IOS, PlatformKind::Other}) {
        // Opened before the fixture, so that lines logged while the fixture and the helper are
        // built are searched too.
        engine::ScopedLogCapture capture;
        ServicesFixture f(kind, settings);
        KV_AppHelper& helper = f.StartHelper();
        // A run that stopped early would leave little to search and let the checks below pass for
        // nothing.
        ASSERT_GT(f.RunStartUp(helper), 0);
        Halvane::NetworkSystem::Ad* ad = helper.object().AddComponent<Halvane::NetworkSystem::Ad>();
        ad->ShowRewardVideo(nullptr);
        f.harness().Step(40);
        EXPECT_FALSE(capture.sink().Contains(marker));
        for (const auto& record : f.sink().records()) {
            for (const auto& [k, v] : record.TextParams()) EXPECT_EQ(v.find(marker), std::string::npos) << k;
        }
        for (const auto& call : f.ads().calls()) EXPECT_EQ(call.argument.find(marker), std::string::npos);
        EXPECT_EQ(Secret(marker).ToString(), "<set:11 chars>");
    }
}

TEST(StartUp, EmptyRequiredSettingsStillComplete) {
    KV_AppHelper_Setting settings;
    settings.AppsFlyerDevKey = Secret("MARKER-SECRET-VALUE");
    ServicesFixture f(PlatformKind::Other, settings);
    KV_AppHelper& helper = f.StartHelper();
    EXPECT_GT(f.RunStartUp(helper), 0);
}

TEST(StartUp, UnreadableInstallDateIsRewrittenWithToday) {
    ServicesFixture f;
    f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored-id");
    f.prefs().SetString("INSTALL_DATE", "not a date");
    KV_AppHelper& helper = f.StartHelper();
    EXPECT_EQ(helper.dayFromInstall(), 0);
    EXPECT_EQ(f.prefs().GetString("INSTALL_DATE"), "2023-11-14T00:00:00");
}

TEST(StartUp, DefaultDesktopMakesNoWorldTimeRequest) {
    ServicesFixture f(PlatformKind::Other);
    KV_AppHelper& helper = f.StartHelper();
    helper.MutableSettings().url_worldtime = "http://127.0.0.1:9/api/timezone/Etc/UTC";
    helper.LoadSDK();
    EXPECT_EQ(helper.netQueue().size(), 0u);
    EXPECT_EQ(helper.CountryCode(), "GO");
}

}  // namespace
}  // namespace PJ::Helper::Test

namespace PJ::Helper::Test {
namespace {

size_t ErrorLines(const engine::CaptureLogSink& sink) {
    size_t n = 0;
    for (const auto& line : sink.lines()) n += line.level == engine::LogLevel::Error ? 1 : 0;
    return n;
}

// A settings override in the data folder that is not JSON, not an object, or mistyped: the shipped
// record stands (a mistyped field keeps its value), a malformed file gives one error line, and the
// start-up completes.
TEST(StartUpSettings, ABadOverrideKeepsTheShippedRecordAndTheStartUpCompletes) {
    // Load finds the shipped resource only while a fixture is alive, so one is kept for the length
    // of the call and is gone before the rows build their own.
    const KV_AppHelper_Setting shipped = [] {
        ServicesFixture resources;  // the shipped resource, no override
        return KV_AppHelper_Setting::Load(std::nullopt);
    }();
    struct Row {
        const char* text;
        size_t errors;
    };
    // The first text is cut off and the second is an array, so each is refused whole with one
    // error. The third parses but has three fields of the wrong type; those keep their values
    // without an error line.
    const Row rows[] = {
        {"{\"PackageName\": ", 1},
        {"[1, 2]", 1},
        {R"({"PackageName": 7, "services": {"ad_show_timeout_s": "soon", "url_moregame": 5}})", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        engine::testing::TestFolder folder;
        folder.Write(std::string(KV_AppHelper_Setting::kLocalFileName), row.text);
        ServicesFixture f;
        // With the environment's own settings cleared, the helper has to load the record itself
        // and meets the file in this folder. Both lines must come before StartHelper.
        ServiceEnvironment::Current().settings.reset();
        ServiceEnvironment::Current().data_folder = folder.path();
        // Opened after the fixture, so the exact count takes in only lines from the helper's
        // start.
        engine::ScopedLogCapture logs;
        KV_AppHelper& helper = f.StartHelper();
        EXPECT_EQ(ErrorLines(logs.sink()), row.errors);
        EXPECT_EQ(helper.MutableSettings().PackageName, shipped.PackageName);
        EXPECT_EQ(helper.MutableSettings().ad_show_timeout_s, shipped.ad_show_timeout_s);
        EXPECT_EQ(helper.MutableSettings().url_moregame, shipped.url_moregame);
        EXPECT_GT(f.RunStartUp(helper), 0);
    }
}

// Without the resource: the defaults and one error line.
TEST(StartUpSettings, AMissingResourceGivesTheDefaults) {
    engine::ScopedLogCapture logs;
    // No fixture is alive here, so the call that gives the shipped record in the test above finds
    // no resource.
    const KV_AppHelper_Setting settings = KV_AppHelper_Setting::Load(std::nullopt);
    EXPECT_EQ(ErrorLines(logs.sink()), 1u);
    EXPECT_TRUE(settings.PackageName.empty());
    EXPECT_EQ(settings.ad_show_timeout_s, KV_AppHelper_Setting{}.ad_show_timeout_s);
}

}  // namespace
}  // namespace PJ::Helper::Test
