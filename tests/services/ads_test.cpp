/*
 * Drives interstitial and rewarded ads against a scripted ads SDK and checks what the caller
 * hears, and when. A test sets a script, starts the helper, asks for an ad and steps the harness
 * frame by frame; answers, mute changes, failure boxes and load calls are collected on the way.
 * Time is simulated at four frames a second, so timeouts and reload delays are counted in steps.
 */
#include <gtest/gtest.h>

#include "core/base/platform_services.h"
#include "services/ad.h"
#include "services/interstitial_ad_adapter.h"
#include "services/rewarded_ad_adapter.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Script = AdsSdkStandIn::Script;
using IS = AdsSdkStandIn::Interstitial;
using RW = AdsSdkStandIn::Rewarded;

// One scripted show. The expected result is 0 when the ad was shown and closed, and 1 when it
// failed, was not loaded or gave no answer in time.
struct InterCase {
    const char* name;
    Script script;
    int expect_result;
    int max_frames;  // the answer comes within this many frames
};

class InterstitialRoad : public ::testing::TestWithParam<InterCase> {};

TEST_P(InterstitialRoad, TheCallerHearsExactlyOnceOnALaterFrame) {
    ServicesFixture f;
    f.ads().SetScript(GetParam().script);
    KV_AppHelper& helper = f.StartHelper();
    helper.InterAdNew();
    f.harness().Step(3);  // loaded
    std::vector<int> results;
    std::vector<uint64_t> frames;
    InterstitialAdAdapter adapter;
    adapter.ShowInterstitial([&](int r) {
        results.push_back(r);
        frames.push_back(f.harness().frame());
    });
    // Taken right after the call, so an answer in this same frame would fail the later comparison.
    const uint64_t shown = f.harness().frame();
    EXPECT_TRUE(results.empty()) << "answered inside the call";
    // The 40 extra frames give a second answer time to arrive, which is what the duplicate close
    // case needs to prove that one is heard.
    f.harness().Step(GetParam().max_frames + 40);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], GetParam().expect_result);
    EXPECT_GT(frames[0], shown);
    // With a limit of 1 and the check above, the answer has to come in exactly the next frame.
    EXPECT_LE(frames[0] - shown, static_cast<uint64_t>(GetParam().max_frames));
}

// Builds a script for the show; frames is the delay until the SDK reacts and code is the error a
// failed show reports.
Script Inter(IS kind, int frames = 3, int code = 0) {
    Script s;
    s.interstitial = kind;
    s.interstitial_frames = frames;
    s.error_code = code;
    return s;
}

Script NotLoaded() {
    Script s;
    s.load = AdsSdkStandIn::Load::Never;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, InterstitialRoad,
    ::testing::Values(InterCase{"closes_after_3", Inter(IS::Close, 3), 0, 3},
                      InterCase{"show_fails", Inter(IS::ShowFail, 3, 5), 1, 1},
                      InterCase{"not_loaded", NotLoaded(), 1, 1},
                      // 15 s of unscaled time at 0.25 s a frame.
                      InterCase{"never", Inter(IS::Never), 1, 60},
                      InterCase{"duplicate_close", Inter(IS::DuplicateClose, 3), 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The list of SDK calls must end with a second load, made in the very frame in which the caller is
// answered. The first load comes from InterAdNew.
TEST(Interstitial, TheNextLoadIsRequestedInTheCloseFrame) {
    ServicesFixture f;
    f.ads().SetScript(Inter(IS::Close, 2));
    KV_AppHelper& helper = f.StartHelper();
    helper.InterAdNew();
    f.harness().Step(2);
    // Zero means the callback has not run; the assertion below relies on that before the frames
    // are compared.
    uint64_t closed_at = 0;
    helper.ShowInterAds([&](int) { closed_at = f.harness().frame(); });
    f.harness().Step(4);
    ASSERT_NE(closed_at, 0u);
    ASSERT_EQ(f.ads().CallCount("LoadInterstitial"), 2);
    EXPECT_EQ(f.ads().calls().back().name, "LoadInterstitial");
    EXPECT_EQ(f.ads().calls().back().frame, closed_at);
}

// Failure must not leave the helper without an ad. The three steps cover the answer and the new
// load; then the script is changed, so the second show closes normally and the results read 1,
// then 0.
TEST(Interstitial, AFailedShowLoadsAgainSoTheNextShowCanSucceed) {
    ServicesFixture f;
    f.ads().SetScript(Inter(IS::ShowFail, 3, 5));
    KV_AppHelper& helper = f.StartHelper();
    helper.InterAdNew();
    f.harness().Step(2);
    std::vector<int> results;
    helper.ShowInterAds([&](int r) { results.push_back(r); });
    f.harness().Step(3);
    f.ads().SetScript(Inter(IS::Close, 3));
    helper.ShowInterAds([&](int r) { results.push_back(r); });
    f.harness().Step(6);
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

// Each result is stored with its caller's number, so both the order and the pairing are checked.
// The first caller gets 1 although its ad would have closed after five frames, and neither is
// answered inside the call.
TEST(Interstitial, ASecondShowAnswersTheFirstCallerNotShown) {
    ServicesFixture f;
    f.ads().SetScript(Inter(IS::Close, 5));
    KV_AppHelper& helper = f.StartHelper();
    helper.InterAdNew();
    f.harness().Step(2);
    std::vector<std::pair<int, int>> results;
    helper.ShowInterAds([&](int r) { results.emplace_back(1, r); });
    helper.ShowInterAds([&](int r) { results.emplace_back(2, r); });
    EXPECT_TRUE(results.empty());
    // 80 frames are 20 s, past the 15 s show timeout, so a late extra answer would be seen as
    // well.
    f.harness().Step(80);
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 1}};  // the second show finds nothing loaded
    EXPECT_EQ(results, expected);
}

TEST(Interstitial, ALoadFailureStreakReloadsAt5And30Then120SecondsWithOneBox) {
    ServicesFixture f;
    Script s;
    s.load = AdsSdkStandIn::Load::Fail;
    s.error_code = 3;
    f.ads().SetScript(s);
    std::vector<std::string> boxes;
    ServiceEnvironment::Current().hooks.show_failure_box = [&](const std::string& text, const std::string&) {
        boxes.push_back(text);
    };
    KV_AppHelper& helper = f.StartHelper();
    helper.InterAdNew();
    // InterAdNew has just made the first load, so its time starts the list.
    std::vector<double> load_times = {f.harness().world().time().unscaledTime()};
    // 680 frames are 170 s. The three waits with their failure frames add up to 5.25 + 30.25 +
    // 120.25 = 155.75 s, so the fourth load falls inside the loop.
    for (int i = 0; i < 4 * 170; ++i) {
        // Comparing the count around one step ties a load to the frame it was made in.
        const int before = f.ads().CallCount("LoadInterstitial");
        f.harness().Step();
        if (f.ads().CallCount("LoadInterstitial") > before) load_times.push_back(f.harness().world().time().unscaledTime());
    }
    ASSERT_GE(load_times.size(), 4u);
    // The failure arrives a frame after each load; the delays count from there.
    EXPECT_NEAR(load_times[1] - load_times[0], 5.25, 0.3);
    EXPECT_NEAR(load_times[2] - load_times[1], 30.25, 0.3);
    EXPECT_NEAR(load_times[3] - load_times[2], 120.25, 0.3);
    // At least four loads fail in this run, yet the streak shows a single box.
    EXPECT_EQ(boxes, std::vector<std::string>{"Show Fail : CODE 3"});
}

// Starts the helper on Android with hooks that record achievements and failure boxes, and with a
// counter the test can set beforehand.
class Rewarded : public ::testing::Test {
protected:
    Rewarded() {
        auto& hooks = ServiceEnvironment::Current().hooks;
        // Returns the count including the current ad, so a test that sets 9 gets the achievement
        // for 10.
        hooks.count_rewarded_ad = [this] { return ++count_; };
        hooks.increment_achievement = [this](const std::string& id, int by) { achievements_.emplace_back(id, by); };
        hooks.show_failure_box = [this](const std::string& text, const std::string&) { boxes_.push_back(text); };
        f_.StartHelper();
    }

    ServicesFixture f_{engine::PlatformKind::Android};
    RewardedAdAdapter ad_;
    int count_ = 0;
    std::vector<std::pair<std::string, int>> achievements_;
    std::vector<std::string> boxes_;
};

TEST_F(Rewarded, CountsRaiseTheirAchievement) {
    struct Row {
        int before;
        const char* expect;
    };
    // Here before is the count ahead of the reward: 0 becomes 1 and 9 becomes 10, which both raise
    // something, while 10 becomes 11 and raises nothing.
    for (const Row& row : {Row{0, "WatchADFirst"}, Row{9, "WatchAD10"}, Row{10, ""}, Row{49, "WatchAD50"}}) {
        achievements_.clear();
        count_ = row.before;
        int paid = 0;
        ad_.ShowRewardVideo([&] { ++paid; });
        // The reward must not be paid inside the call, just as interstitial answers are not.
        EXPECT_EQ(paid, 0);
        f_.harness().Step(40);
        EXPECT_EQ(paid, 1);
        if (std::string(row.expect).empty()) {
            EXPECT_TRUE(achievements_.empty());
        } else {
            EXPECT_EQ(achievements_, (std::vector<std::pair<std::string, int>>{{row.expect, 100}}));
        }
    }
    // One attribution token#1 per reward on Android.
    EXPECT_EQ(f_.attribution().tracked(), std::vector<int>(4, 1));
    // The last entry is false, so the game is no longer muted once the ads are over.
    EXPECT_EQ(f_.muteLog().back(), false);
}

// A second show replaces the waiting callback, so the first one is dropped without being paid. The
// second half reverses the SDK's order: the close comes first and the reward after it still pays,
// once.
TEST_F(Rewarded, OnlyTheLaterCallbackRunsAndARewardAfterTheClosePaysOnce) {
    int first = 0, second = 0;
    ad_.ShowRewardVideo([&] { ++first; });
    ad_.ShowRewardVideo([&] { ++second; });
    f_.harness().Step(80);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    Script s;
    s.rewarded = RW::RewardAfterClose;
    f_.ads().SetScript(s);
    int paid = 0;
    ad_.ShowRewardVideo([&] { ++paid; });
    f_.harness().Step(80);
    EXPECT_EQ(paid, 1);
}

// Muting must end even when no reward comes. A close without reward gives exactly one mute and one
// unmute.
TEST_F(Rewarded, CloseWithoutRewardOrSilenceBringsTheMusicBack) {
    Script s;
    s.rewarded = RW::CloseWithoutReward;
    f_.ads().SetScript(s);
    ad_.ShowRewardVideo([] { FAIL() << "no reward"; });
    f_.harness().Step(40);
    EXPECT_EQ(f_.muteLog(), (std::vector<bool>{true, false}));

    s.rewarded = RW::Never;
    f_.ads().SetScript(s);
    // A null callback is accepted here; the script gives no reward, so there is nothing to call.
    ad_.ShowRewardVideo(nullptr);
    // 236 frames are 59 s and the game is still muted; eight more make 61 s and it is not. The
    // time limit therefore lies between the two, far longer than the interstitial's 15 s.
    f_.harness().Step(4 * 59);
    EXPECT_EQ(f_.muteLog().back(), true);
    f_.harness().Step(8);
    EXPECT_EQ(f_.muteLog().back(), false);
}

// A failed show pays nothing, tells the player through the box with the SDK's code, and ends the
// mute.
TEST_F(Rewarded, AShowFailureDropsTheCallbackAndShowsTheBox) {
    Script s;
    s.rewarded = RW::Fail;
    s.error_code = 3;
    f_.ads().SetScript(s);
    int paid = 0;
    ad_.ShowRewardVideo([&] { ++paid; });
    f_.harness().Step(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(boxes_, std::vector<std::string>{"Show Fail : CODE 3"});
    EXPECT_EQ(f_.muteLog().back(), false);
}

}  // namespace
}  // namespace PJ::Helper::Test
