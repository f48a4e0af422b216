/*
 * Checks that LogicAgent turns whatever an ad platform reports into at most one callback, made
 * from MoveFrame and not from inside the request. A scripted platform reports after a set number
 * of frames, and a second one hands its report functions to the test, which calls them at awkward
 * moments. A shown ad also sends ads_end through the EventAgent and stamps the pacing records,
 * while one that was not shown does neither and its key is forgotten.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "logic/engine_context.h"
#include "records/adv_control_info_manager.h"
#include "rule/event_agent.h"
#include "rule/logic_agent.h"
#include "tests/rule/scripted_interstitial_ad_platform.h"

namespace Client::Rule {
namespace {

using Base::InterstitialAdPlatform;
using Info::User::AdvViewType;
using Testing::ScriptedInterstitialAdPlatform;
using Outcome = ScriptedInterstitialAdPlatform::Outcome;

// A platform that keeps every request's report function for the test to call.
class HeldAdPlatform : public InterstitialAdPlatform {
public:
    void ShowInterstitial(OnOutcome on_outcome) override { held.push_back(std::move(on_outcome)); }
    void MoveFrame() override {}
    std::vector<OnOutcome> held;
};

class InterstitialAdTest : public ::testing::Test {
protected:
    // platform_ is a bare pointer to the object handed to the agent, so it may be used only while
    // that platform is still set. The key draw is pinned to one number, which lets tests compare
    // keys, and it notes the range it was asked for.
    InterstitialAdTest() : agent_(engine_.Logic()) {
        auto platform = std::make_shared<ScriptedInterstitialAdPlatform>();
        platform_ = platform.get();
        agent_.SetAdPlatform(std::move(platform));
        agent_.SetKeyDraw([this](int min, int max) {
            drawn_range_ = {min, max};
            return 4'242'424;
        });
    }

    // Requests one ad and returns the number of frames until its callback, or -1 within `limit`.
    int FramesUntilResult(int limit) {
        int calls = 0;
        agent_.ShowInterstitialAd(AdvViewType::Deal, "", [&] { ++calls; });
        EXPECT_EQ(calls, 0) << "answered inside the request";
        int answered_at = -1;
        // Runs on to the limit even after an answer, so that a second callback would be caught by
        // the check below.
        for (int frame = 1; frame <= limit; ++frame) {
            agent_.MoveFrame();
            if (calls > 0 && answered_at < 0) answered_at = frame;
        }
        EXPECT_LE(calls, 1);
        return answered_at;
    }

    // Declared before agent_, which is built on its logic manager and must be destroyed first.
    PJ::EngineContext engine_;
    EventAgent events_;
    LogicAgent agent_;
    ScriptedInterstitialAdPlatform* platform_ = nullptr;
    std::pair<int, int> drawn_range_{};
};

TEST_F(InterstitialAdTest, WithoutAnAdPlatformTheResultIsNotShownAtTheNextFrame) {
    agent_.SetAdPlatform(nullptr);  // none wired in: the agent's own
    EXPECT_EQ(FramesUntilResult(30), 1);
    // A key is drawn before the outcome is known, and it goes back to 0 when the ad turns out not
    // to be shown.
    EXPECT_EQ(drawn_range_, std::make_pair(LogicAgent::kAdKeyMin, LogicAgent::kAdKeyMax));
    EXPECT_EQ(agent_.lastInterstitialKey(), 0);  // forgotten: not shown
    EXPECT_EQ(agent_.pendingAdCount(), 0u);
    auto& sink = static_cast<AnalyticsSinkImpl&>(events_.sink());
    EXPECT_EQ(sink.Count("ads_end"), 0);
}

TEST_F(InterstitialAdTest, ScriptedOutcomes) {
    // A script gives the outcome and the frame it arrives in: {Shown, 3} answers in the third
    // MoveFrame and keeps the key, {NotShown, 5} answers in the fifth and clears it.
    platform_->SetScript({Outcome::Shown, 3});
    EXPECT_EQ(FramesUntilResult(30), 3);
    EXPECT_EQ(agent_.lastInterstitialKey(), 4'242'424);

    platform_->SetScript({Outcome::NotShown, 5});
    EXPECT_EQ(FramesUntilResult(30), 5);
    EXPECT_EQ(agent_.lastInterstitialKey(), 0);

    platform_->SetScript({Outcome::Never, 1});
    // The agent does not give up on a silent platform within 600 frames, so the request stays
    // pending. Its callback refers to a local of FramesUntilResult, which has returned by now, and
    // must not run any more; UnInit empties the pending list.
    EXPECT_EQ(FramesUntilResult(600), -1);
    EXPECT_EQ(agent_.pendingAdCount(), 1u);
    agent_.UnInit();
    EXPECT_EQ(agent_.pendingAdCount(), 0u);
    EXPECT_EQ(platform_->requestCount(), 3);
}

TEST_F(InterstitialAdTest, ShownSendsAdsEndAndStampsThePacingRecord) {
    Info::User::AdvControlInfoManagerImpl pacing;
    // A fixed draw keeps chance out of the showable answers.
    pacing.SetDraw([] { return 0; });
    pacing.Init();
    pacing.AddAdvControlInfo(std::make_unique<Info::User::AdvControlInfoImpl>(AdvViewType::Deal, 3600, 100));
    pacing.AddAdvControlInfo(std::make_unique<Info::User::AdvControlInfoImpl>(AdvViewType::NewGame, 3600, 100));
    ASSERT_TRUE(pacing.IsShowableAdvByAdviewType(AdvViewType::Deal));

    platform_->SetScript({Outcome::Shown, 2});
    int calls = 0;
    agent_.ShowInterstitialAd(AdvViewType::NewGame, "basic", [&] { ++calls; });
    agent_.MoveFrame();
    // The ad is reported in frame 2, so after frame 1 nothing is stamped yet. After frame 2 both
    // views are blocked, although only NewGame was requested: a shown ad holds back the other view
    // as well.
    EXPECT_TRUE(pacing.IsShowableAdvByAdviewType(AdvViewType::Deal));
    agent_.MoveFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(pacing.IsShowableAdvByAdviewType(AdvViewType::Deal));
    EXPECT_FALSE(pacing.IsShowableAdvByAdviewType(AdvViewType::NewGame));

    const auto& sink = static_cast<AnalyticsSinkImpl&>(events_.sink());
    ASSERT_EQ(sink.Count("ads_end"), 1);
    const AnalyticsEvent* event = sink.Last("ads_end");
    EXPECT_EQ(event->Param("ad_type"), "interstitial");
    EXPECT_EQ(event->Param("ad_key"), "4242424");
    // The label comes from the rule's start type, not from the request's log type; no rule runs here.
    EXPECT_EQ(event->Param("log_type"), "");
}

// However the platform reports (at once, twice, after the agent is gone), the caller hears once,
// never inside its own request.
TEST_F(InterstitialAdTest, APlatformThatReportsBadlyStillAnswersOnce) {
    auto held = std::make_shared<HeldAdPlatform>();
    agent_.SetAdPlatform(held);
    int calls = 0;
    agent_.ShowInterstitialAd(AdvViewType::Deal, "", [&] { ++calls; });
    ASSERT_EQ(held->held.size(), 1u);
    // The first report decides and later ones are ignored. It counts as not shown, so no ads_end
    // is sent even though 0 is reported after it.
    held->held[0](1);
    held->held[0](0);
    EXPECT_EQ(calls, 0);
    agent_.MoveFrame();
    EXPECT_EQ(calls, 1);
    held->held[0](0);
    agent_.MoveFrame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(static_cast<AnalyticsSinkImpl&>(events_.sink()).Count("ads_end"), 0);

    {
        LogicAgent short_lived(engine_.Logic());
        short_lived.SetAdPlatform(held);
        short_lived.ShowInterstitialAd(AdvViewType::Deal, "", [&] { ++calls; });
    }
    // The agent that made this request is destroyed, so the late report must find nobody to call.
    held->held.back()(0);
    EXPECT_EQ(calls, 1);
}

// The callback adds a request while the agent is still handing out answers. The new one waits for
// the next frame, giving one call after the first MoveFrame and two after the second.
TEST_F(InterstitialAdTest, AHandlerMayRequestTheNextAd) {
    int calls = 0;
    agent_.ShowInterstitialAd(AdvViewType::Deal, "", [&] {
        ++calls;
        agent_.ShowInterstitialAd(AdvViewType::Deal, "", [&] { ++calls; });
    });
    agent_.MoveFrame();
    EXPECT_EQ(calls, 1);
    agent_.MoveFrame();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace Client::Rule
