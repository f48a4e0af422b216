// Stock taps in headless deals ask for an interstitial exactly where the built-in pacing rules say,
// on a fixed clock and a draw that counts its calls.
#include <gtest/gtest.h>

#include <memory>

#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "records/adv_control_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "tests/rule/scripted_interstitial_ad_platform.h"
#include "tests/records/records_fixture.h"
#include "tests/rule/spider_table_harness.h"

namespace Client::Rule::Testing {
namespace {

using Info::User::AdvViewType;
using Outcome = ScriptedInterstitialAdPlatform::Outcome;

class DealAdPacingTest : public ::testing::Test {
protected:
    DealAdPacingTest() {
        clock_ = std::make_shared<FixedTimeSource>(0, Info::User::Testing::LocalAt(2024, 5, 1, 9, 0, 0));
        TimeUtil::SetSource(clock_);
        statistics_.Init();
        statistics_.InitInstance();
        // A player who has played before: the deal ad's first-play guard is off.
        statistics_.GetGameStatisticsInfoByStatisticsType(Info::User::StatisticsType::Suit1)->PlayCountUp();
        pacing_.Init();
        pacing_.DefaultSetting();
        pacing_.SetDraw([this] {
            ++draws_;
            return 0;
        });
        t_ = std::make_unique<SpiderTableHarness>();
        ads_ = std::make_shared<ScriptedInterstitialAdPlatform>();
        t_->agent_->SetAdPlatform(ads_);
        t_->StartGame(12345, 1);
        EXPECT_TRUE(t_->settle(600));
    }
    ~DealAdPacingTest() override {
        t_.reset();
        statistics_.UnInitInstance();
        TimeUtil::SetSource(nullptr);
    }

    void At(int seconds) {
        clock_->Set(0, Info::User::Testing::LocalAt(2024, 5, 1, 9, seconds / 60, seconds % 60));
    }
    // One stock tap played to rest with the ad answering `outcome` after a few frames; answers
    // whether an ad was asked for.
    bool TapStock(Outcome outcome) {
        ads_->SetScript({outcome, 5});
        const int before = ads_->requestCount();
        const int stock = t_->StockCount();
        t_->tap(*t_->StockPile());
        EXPECT_TRUE(t_->settle(900));
        EXPECT_EQ(t_->StockCount(), stock - 10);
        return ads_->requestCount() > before;
    }

    engine::ScopedLogCapture logs_;
    std::shared_ptr<FixedTimeSource> clock_;
    Info::User::GameStatisticsInfoManagerImpl statistics_;
    Info::User::AdvControlInfoManagerImpl pacing_;
    std::unique_ptr<SpiderTableHarness> t_;
    std::shared_ptr<ScriptedInterstitialAdPlatform> ads_;
    int draws_ = 0;
};

TEST_F(DealAdPacingTest, StockTapsFollowTheDealInterval) {
    struct Tap {
        int at;
        Outcome outcome;
        bool asks;
        int draws;
    };
    const Tap taps[] = {
        {0, Outcome::Shown, true, 1},      // first after launch: the unset last view has passed
        {299, Outcome::Shown, false, 1},   // within 300 s of the shown ad: no draw either
        {300, Outcome::Shown, false, 1},
        {301, Outcome::NotShown, true, 2}, // not shown: nothing stamped
        {301, Outcome::Shown, true, 3},    // so the next tap asks again
    };
    for (const Tap& tap : taps) {
        At(tap.at);
        EXPECT_EQ(TapStock(tap.outcome), tap.asks) << "at +" << tap.at;
        EXPECT_EQ(draws_, tap.draws) << "at +" << tap.at;
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(pacing_.GetAdvControlByAdvViewType(AdvViewType::Deal)->lastViewTime(), (Info::DateTime{2024, 5, 1, 9, 5, 1}));
}

TEST_F(DealAdPacingTest, AFreshInstallAsksNothingAndDrawsNothing) {
    statistics_.Init();  // no play yet: a first play
    EXPECT_FALSE(TapStock(Outcome::Shown));
    EXPECT_EQ(draws_, 0);
}

TEST_F(DealAdPacingTest, AShownNewGameAdHoldsTheDealAdTooAndAFailedOneStampsNothing) {
    int answered = 0;
    ads_->SetScript({Outcome::NotShown, 2});
    t_->agent_->ShowInterstitialAd(AdvViewType::NewGame, "basic", [&] { ++answered; });
    for (int i = 0; i < 5; ++i) t_->agent_->MoveFrame();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(pacing_.GetAdvControlByAdvViewType(AdvViewType::NewGame)->lastViewTime(), Info::DateTime::MinValue());

    ads_->SetScript({Outcome::Shown, 2});
    t_->agent_->ShowInterstitialAd(AdvViewType::NewGame, "basic", [&] { ++answered; });
    for (int i = 0; i < 5; ++i) t_->agent_->MoveFrame();
    EXPECT_EQ(answered, 2);
    At(120);
    EXPECT_FALSE(TapStock(Outcome::Shown));
    At(301);
    EXPECT_TRUE(TapStock(Outcome::Shown));
}

}  // namespace
}  // namespace Client::Rule::Testing
