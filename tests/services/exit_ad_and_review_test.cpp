#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/object.h"
#include "services/my_qor_handler.h"
#include "services/review.h"
#include "services/velora/plugin.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using Velora::ExitAdSdkStandIn;

class ExitAd : public ::testing::Test {
protected:
    ExitAd() {
        ServiceEnvironment::Current().exit_ads = sdk_;
        f_.StartHelper();
        // The object starts under another name. The handler renames it, and the step below gives
        // it a frame to do so before messages are sent to that name.
        handler_ = f_.harness().world().CreateObject("GameScene_ExitAd")->AddComponent<MyQorHandler>();
        f_.harness().Step();
    }
    // The back key's road: prepare, then frames.
    void BackKey(int frames = 20) {
        // The second argument is the name of the object that receives the SDK's messages, so it
        // must match the handler's.
        Velora::Plugin::Instance().prepareInterstitialAd("interstitial", "interstitialhandler");
        f_.harness().Step(frames);
    }

    ServicesFixture f_{engine::PlatformKind::Android};
    std::shared_ptr<ExitAdSdkStandIn> sdk_ = std::make_shared<ExitAdSdkStandIn>();
    MyQorHandler* handler_ = nullptr;
};

TEST_F(ExitAd, TheHandlerTakesItsNameAndLoadShowsTheAdMuted) {
    EXPECT_EQ(handler_->object().name(), "interstitialhandler");
    ExitAdSdkStandIn::Script script;
    script.close_never = true;
    sdk_->SetScript(script);
    BackKey();
    // An ASSERT, because the lines below index the first two calls.
    ASSERT_GE(sdk_->calls().size(), 2u);
    EXPECT_EQ(sdk_->calls()[0].name, "prepareInterstitialAd");
    EXPECT_EQ(sdk_->calls()[0].arguments, "interstitial,interstitialhandler");
    EXPECT_EQ(sdk_->calls()[1].name, "showInterstitialAd");
    EXPECT_EQ(sdk_->calls()[1].arguments, "interstitial");
    // After the 20 frames of BackKey, 5 s, the ad is still open and the sound is still off.
    EXPECT_EQ(f_.muteLog(), std::vector<bool>{true});
    // No close at all: the music comes back after 60 s.
    f_.harness().Step(4 * 60);
    EXPECT_EQ(f_.muteLog(), (std::vector<bool>{true, false}));
}

TEST_F(ExitAd, CloseTypes) {
    struct Row {
        const char* close;
        bool unmuted;
        bool quit;
    };
    // Only "2" quits, and then the sound stays muted. Unreadable types count as an ordinary close.
    // The rows share one application and a quit request is not taken back, so "2" has to come
    // last.
    for (const Row row : {Row{"0", true, false}, Row{"1", true, false}, Row{"7", true, false}, Row{"x", true, false},
                          Row{"", true, false}, Row{"2", false, true}}) {
        ExitAdSdkStandIn::Script script;
        script.close = row.close;
        sdk_->SetScript(script);
        // The log grows from row to row, so only its new entries count: mute and unmute make 2,
        // mute alone 1.
        const size_t before = f_.muteLog().size();
        BackKey();
        ASSERT_EQ(f_.muteLog().size() - before, row.unmuted ? 2u : 1u) << row.close;
        EXPECT_EQ(f_.harness().application().quitRequested(), row.quit) << row.close;
    }
}

TEST_F(ExitAd, FailuresAndStrayMessages) {
    ExitAdSdkStandIn::Script script;
    script.load = ExitAdSdkStandIn::Load::Fail;
    sdk_->SetScript(script);
    BackKey();
    EXPECT_TRUE(f_.muteLog().empty());
    // The one call is the prepare. After a failed load nothing is shown, so nothing is muted
    // either.
    EXPECT_EQ(sdk_->calls().size(), 1u);
    engine::ScopedLogCapture capture;
    // The first message names an object that does not exist. The second reaches the handler, which
    // does not know the message. Both are logged and change nothing.
    ExitAdSdkStandIn::Send("nobody", "onLoadBinding", "interstitial");
    ExitAdSdkStandIn::Send("interstitialhandler", "onSomething", "");
    EXPECT_TRUE(capture.sink().Contains("unknown object"));
    EXPECT_TRUE(capture.sink().Contains("unknown message"));
    EXPECT_TRUE(f_.muteLog().empty());
}

TEST(ExitAdHandler, CloseAndVideoTexts) {
    EXPECT_EQ(Velora::EventHandler::ReadCloseType("0"), 0);
    EXPECT_EQ(Velora::EventHandler::ReadCloseType("2"), 2);
    // The whole text must be a number. Reading just the leading 2 would quit the game.
    EXPECT_EQ(Velora::EventHandler::ReadCloseType("2x"), Velora::EventHandler::CLOSE_UNREADABLE);
    EXPECT_EQ(Velora::EventHandler::ReadCloseType(""), Velora::EventHandler::CLOSE_UNREADABLE);
    // Too large for a 32-bit int, so it counts as unreadable instead of wrapping to some other
    // type.
    EXPECT_EQ(Velora::EventHandler::ReadCloseType("99999999999"), Velora::EventHandler::CLOSE_UNREADABLE);
}

// One script for the two steps of a review. The mark is expected only when both are answered
// without error.
struct ReviewCase {
    const char* name;
    ReviewSdkStandIn::Answer request;
    ReviewSdkStandIn::Answer launch;
    bool marked;
};

class ReviewRoutine : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(ReviewRoutine, EndsAndMarksOnlyAfterAFlowWithoutError) {
    ServicesFixture f(engine::PlatformKind::Android);
    auto sdk = std::make_shared<ReviewSdkStandIn>();
    sdk->SetScript({GetParam().request, GetParam().launch, 3});
    ServiceEnvironment::Current().review = sdk;
    int marked = 0;
    ServiceEnvironment::Current().hooks.mark_reviewed = [&] { ++marked; };
    f.StartHelper();
    Review* review = f.harness().world().CreateObject("GameManager")->AddComponent<Review>();
    bool ended = false;
    struct Runner {
        // The coroutine takes its data as parameters because these are copied into its frame,
        // whereas a lambda's captures stay in the lambda object, which may be gone when the
        // routine resumes.
        static engine::Routine Run(Review* review, bool* ended) {
            co_await review->AOSReview();
            *ended = true;
        }
    };
    review->StartRoutine(Runner::Run(review, &ended));
    // Two waits of at most 30 s each at 0.25 s a frame.
    f.harness().Step(4 * 61);
    // Must hold for the "never" cases too, where only the time limits end the waits.
    EXPECT_TRUE(ended);
    EXPECT_EQ(marked, GetParam().marked ? 1 : 0);
}

using A = ReviewSdkStandIn::Answer;
// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ReviewRoutine,
                         ::testing::Values(ReviewCase{"request_error", A::Error, A::Ok, false},
                                           ReviewCase{"launch_error", A::Ok, A::Error, false},
                                           ReviewCase{"ok", A::Ok, A::Ok, true},
                                           ReviewCase{"request_never", A::Never, A::Ok, false},
                                           ReviewCase{"launch_never", A::Ok, A::Never, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReviewRoutine, NothingIsRequestedOffAndroid) {
    for (auto kind : {engine::PlatformKind::IOS, engine::PlatformKind::Other}) {
        ServicesFixture f(kind);
        auto sdk = std::make_shared<ReviewSdkStandIn>();
        ServiceEnvironment::Current().review = sdk;
        f.StartHelper();
        Review* review = f.harness().world().CreateObject("GameManager")->AddComponent<Review>();
        review->StartReview();
        // The routine is also started directly, so the platform check cannot rest in StartReview
        // alone.
        review->StartRoutine(review->AOSReview());
        f.harness().Step(10);
        EXPECT_TRUE(sdk->calls().empty());
    }
}

}  // namespace
}  // namespace PJ::Helper::Test
