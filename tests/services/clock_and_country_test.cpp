/*
 * Checks how the game clock chooses between device and server time, how a country answer becomes a
 * code and a GDPR flag, and when the world time is requested. The clock tests move a hand-held
 * real-time source, so no waiting is needed. The request tests go through a loopback server:
 * LoadSDK or a resume queues the request, and frames are stepped until the answer or the request
 * is seen. Expected times lie 8 hours behind UTC.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "loopback_http_server.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

constexpr double kDevice = ServicesFixture::kNowMs / 1000.0;

class ClockTest : public ::testing::Test {
protected:
    // The lambda reads real_ at every call, so a test moves time on by changing that field.
    ClockTest() {
        f_.harness().world().time().SetRealtimeSource([this] { return real_; });
    }
    ServicesFixture f_;
    double real_ = 100.0;
    TimeData clock_;
};

TEST_F(ClockTest, TheDeviceClockWinsWithinThirtySeconds) {
    struct Row {
        double server_offset;
        double expect_base_offset;
    };
    // One row on each side of the 30 s limit, both ahead and behind: 20 s off keeps the device
    // clock (offset 0), while 40 s off takes the server time (offset 40).
    for (const Row row : {Row{20, 0}, Row{-20, 0}, Row{40, 40}, Row{-40, -40}}) {
        TimeData clock;
        ASSERT_TRUE(clock.SetServerTime(std::to_string(static_cast<int64_t>(kDevice + row.server_offset))));
        EXPECT_TRUE(clock.isServerTime());
        EXPECT_DOUBLE_EQ(clock.NowSeconds(), kDevice + row.expect_base_offset - 8 * 3600);
        // Time after a synchronisation comes from the real-time source, so 5 s there must show as
        // 5 s here. It is taken back below so that the rows start alike.
        real_ += 5;
        EXPECT_DOUBLE_EQ(clock.NowSeconds(), kDevice + row.expect_base_offset - 8 * 3600 + 5);
        real_ -= 5;
    }
}

TEST_F(ClockTest, FractionsAreReadAndBadTextIsIgnored) {
    ASSERT_TRUE(clock_.SetServerTime("1700000100.5"));
    EXPECT_DOUBLE_EQ(clock_.NowSeconds(), 1700000100.5 - 8 * 3600);
    // Besides plain non-numbers this covers text that does parse in part or in form: "12abc" has a
    // tail, "1e300" is far out of range, and "nan" and "inf" are accepted by many number readers.
    for (const char* bad : {"abc", "1e300", "-5", "[]", "", "nan", "inf", "12abc"}) {
        TimeData fresh;
        EXPECT_FALSE(fresh.SetServerTime(bad)) << bad;
        EXPECT_FALSE(fresh.isServerTime()) << bad;
    }
    // A clock without server time uses the device's: 22:13:20 UTC less 8 hours is 14:13:20.
    EXPECT_EQ(TimeData().NowText(), "2023-11-14 14:13:20");
}

TEST(Country, DeviceLocaleAndIpAnswer) {
    ServicesFixture f(engine::PlatformKind::Android);
    KV_AppHelper& helper = f.StartHelper();
    EXPECT_EQ(helper.CountryCode(), "US");
    struct Row {
        const char* answer;
        const char* code;
        bool eu;
    };
    // One helper takes the answers in turn, so each replaces the last. The code keeps the case it
    // came in, "gb" counts for GDPR and "no" does not, and an answer without a text country gives
    // "GO".
    for (const Row row : {Row{R"({"country":"de"})", "de", true}, Row{R"({"country":"gb"})", "gb", true},
                          Row{R"({"country":"no"})", "no", false}, Row{R"({"country":"GO"})", "GO", false},
                          Row{R"({"country":7})", "GO", false}, Row{R"([1])", "GO", false}}) {
        helper.OnCountryAnswer(true, nlohmann::json::parse(row.answer));
        EXPECT_EQ(helper.CountryCode(), row.code) << row.answer;
        EXPECT_EQ(helper.IsEU_GDPR(), row.eu) << row.answer;
    }
    // A failed request gives "GO" even when its body names a country.
    helper.OnCountryAnswer(false, nlohmann::json::parse(R"({"country":"fr"})"));
    EXPECT_EQ(helper.CountryCode(), "GO");
}

TEST(Country, OffMobileTheCodeStaysGo) {
    ServicesFixture f(engine::PlatformKind::Other);
    EXPECT_EQ(f.StartHelper().CountryCode(), "GO");
}

// Frames with a little real time each, for the loopback.
bool StepUntil(ServicesFixture& f, const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit; ++i) {
        f.harness().Step();
        if (done()) return true;
        // The loopback answers in real time, so without this sleep the 400 frames could run out
        // before the answer arrives.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

TEST(WorldTime, MobileStartUpSynchronisesAndEventsGoOnline) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Route route;
    route.body = R"({"unixtime":1700000040})";
    server.SetRoute("/api/timezone/Etc/UTC", route);
    for (auto kind : {engine::PlatformKind::Android, engine::PlatformKind::IOS, engine::PlatformKind::Other}) {
        ServicesFixture f(kind);
        KV_AppHelper& helper = f.StartHelper();
        helper.MutableSettings().url_worldtime = server.Url("/api/timezone/Etc/UTC");
        // The server is shared by the platforms, so requests are counted from here.
        const size_t before = server.requests().size();
        helper.LoadSDK();
        const bool mobile = kind != engine::PlatformKind::Other;
        EXPECT_EQ(helper.netQueue().size(), mobile ? 1u : 0u);
        if (!mobile) continue;
        ASSERT_TRUE(StepUntil(f, [&] { return helper.Time_PST().isServerTime(); }));
        EXPECT_EQ(server.requests().size(), before + 1);
        // 40 s from the device clock: the service's time, 8 hours back.
        const double since = helper.Time_PST().NowSeconds() - (1700000040.0 - 8 * 3600);
        EXPECT_GE(since, 0.0);
        EXPECT_LT(since, 5.0);
        helper.LogEvent("probe");
        EXPECT_EQ(f.sink().Last("probe")->Param("date_flag"), "Online");
    }
}

TEST(WorldTime, UnreachableMeansNoRequestAndOffline) {
    ServicesFixture f(engine::PlatformKind::Android);
    ServiceEnvironment::Current().device.reachable = false;
    KV_AppHelper& helper = f.StartHelper();
    helper.MutableSettings().url_worldtime = "http://127.0.0.1:9/x";
    helper.LoadSDK();
    EXPECT_EQ(helper.netQueue().size(), 0u);
    helper.LogEvent("probe");
    EXPECT_EQ(f.sink().Last("probe")->Param("date_flag"), "Offline");
}

TEST(WorldTime, AResumeRefetchesAfterMoreThan180Seconds) {
    struct Row {
        double pause;
        bool synchronised_before;
        bool refetch;
    };
    LoopbackHttpServer server;
    LoopbackHttpServer::Route hang;
    // With the answer held back, a refetch leaves the clock unsynchronised long enough to be
    // checked.
    hang.hang = true;
    server.SetRoute("/time", hang);
    // Exactly 180 s is not yet enough and 181 s is. A clock that was never synchronised asks again
    // even after 10 s.
    for (const Row row : {Row{180, true, false}, Row{181, true, true}, Row{10, false, true}}) {
        ServicesFixture f(engine::PlatformKind::Android);
        const size_t before = server.requests().size();
        double real = 10;
        f.harness().world().time().SetRealtimeSource([&] { return real; });
        KV_AppHelper& helper = f.StartHelper();
        helper.MutableSettings().url_worldtime = server.Url("/time");
        if (row.synchronised_before) helper.Time_PST().SetServerTime("1700000000");
        f.harness().Pause(true);
        f.harness().Step();
        // Real time moves between the pause frame and the resume frame, so the helper measures
        // just this span.
        real += row.pause;
        f.harness().Pause(false);
        f.harness().Step();
        // A refetch drops the earlier synchronisation at once, before any new answer.
        EXPECT_EQ(helper.Time_PST().isServerTime(), !row.refetch) << row.pause;
        if (row.refetch) {
            EXPECT_TRUE(StepUntil(f, [&] { return server.requests().size() == before + 1; })) << row.pause;
        } else {
            EXPECT_EQ(helper.netQueue().size(), 0u) << row.pause;
        }
    }
}

}  // namespace
}  // namespace PJ::Helper::Test
