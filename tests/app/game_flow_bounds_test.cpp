#include "tests/app/game_flow_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "core/base/interstitial_ad_platform.h"
#include "engine/base/log.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"

namespace app::testing {
namespace {

using Client::UI::PopupUIType;

size_t WarningsContaining(const engine::CaptureLogSink& sink, const std::string& text) {
    size_t count = 0;
    for (const auto& line : sink.lines()) {
        if (line.level == engine::LogLevel::Warn && line.message.find(text) != std::string::npos) ++count;
    }
    return count;
}

// Wins the deal in play through the developer's forced result and runs the sequence to its Result popup.
class GameFlowBounds : public GameFlow {
protected:
    static ProgramOptions ForcedWins(ProgramOptions options) {
        options.dev.allow_force_result = true;
        return options;
    }
    void BootToPlay() {
        Boot(ForcedWins(Options()));
        AgreeToPlay();
        ASSERT_TRUE(Settle());
    }
    void WinToResultPopup() {
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 2000));
    }

    engine::ScopedLogCapture logs_;
};

// An all-clear popup that never raises its close is closed by the result sequence after 10 s of
// unscaled time, with one warning, and the sequence goes on to the flight and the Result popup. The
// close that opening would have raised, arriving late, ends no wait of a later opening.
TEST_F(GameFlowBounds, AnAllClearThatNeverClosesIsClosedAtItsBoundAndItsStaleCloseEndsNoLaterWait) {
    BootToPlay();
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntilLine("Result all-clear shown", 120));
    auto* all_clear = Popup<Client::UI::TimedPopupUI>(PopupUIType::AllClear);
    ASSERT_NE(all_clear, nullptr);
    const uint64_t opened = First("Result all-clear shown");
    // The popup's own close goes nowhere; the sequence's binding is kept as a stale close.
    std::function<void()> stale = std::move(all_clear->onClose);
    ASSERT_TRUE(stale);
    auto raised = std::make_shared<int>(0);
    all_clear->onClose = [raised] { ++*raised; };

    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
    EXPECT_GE(*raised, 1) << "the popup raised its close into nothing";
    const uint64_t closed = First("Result all-clear closed");
    ASSERT_GT(closed, 0u);
    EXPECT_NEAR(static_cast<double>(closed), static_cast<double>(opened + 600), 2.0);
    EXPECT_FALSE(IsOpen(PopupUIType::AllClear));
    EXPECT_EQ(WarningsContaining(logs_.sink(), "did not close in time"), 1u);
    // Closed by the sequence itself, so the 0.3 s pause starts in that frame (the popup leaves the
    // screen the frame after).
    EXPECT_EQ(First("Result flight 104 waves"), closed + 18);
    EXPECT_EQ(LinesStartingWith("sound KEY_RESULT"),
              (std::vector<std::string>{"sound KEY_RESULT_ALL_CLEAR_KLONDIKE", "sound KEY_RESULT_START"}));

    // Late, over the Result popup: nothing.
    stale();
    Step();
    EXPECT_TRUE(IsOpen(PopupUIType::Result));
    EXPECT_FALSE(IsOpen(PopupUIType::AllClear));

    // The next win opens the all-clear again; the stale close does not end this opening's wait.
    TapPopupNode(PopupUIType::Result, "Confirm");
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 60));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Result all-clear shown").size() == 2; }, 120));
    const uint64_t reopened = FramesOf("Result all-clear shown")[1];
    Step(10);
    stale();
    Step(2);
    EXPECT_TRUE(IsOpen(PopupUIType::AllClear)) << "a stale close ended the later wait";
    EXPECT_EQ(FramesOf("Result flight 104 waves").size(), 1u);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Result all-clear closed").size() == 2; }, 200));
    // Its own close, 1.5 s after it opened, ends it.
    EXPECT_NEAR(static_cast<double>(FramesOf("Result all-clear closed")[1]),
                static_cast<double>(reopened + 90), 2.0);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Result flight 104 waves").size() == 2; }, 40));
    // Its close is raised a frame before it leaves the screen.
    EXPECT_EQ(FramesOf("Result flight 104 waves")[1], FramesOf("Result all-clear closed")[1] + 19);
    EXPECT_EQ(WarningsContaining(logs_.sink(), "did not close in time"), 1u);
}

// An interstitial platform that keeps every request and answers only when told.
class SilentInterstitials final : public Client::Base::InterstitialAdPlatform {
public:
    void ShowInterstitial(OnOutcome on_outcome) override { kept_.push_back(std::move(on_outcome)); }
    void MoveFrame() override {}
    int requestCount() const { return static_cast<int>(kept_.size()); }
    void AnswerAll(int outcome) {
        for (auto& answer : kept_)
            if (answer) answer(outcome);
    }

private:
    std::vector<OnOutcome> kept_;
};

// The pre-deal interstitial never answers: Play is entered after 15 s of unscaled time; a second
// onGameReady in that visit asks for no second ad; the late answer changes nothing.
TEST_F(GameFlowBounds, APreDealAdThatNeverAnswersEndsItsWaitAtItsBoundAndItsLateAnswerIsIgnored) {
    BootToPlay();
    WinToResultPopup();
    auto ads = std::make_shared<SilentInterstitials>();
    program_->logicAgent().SetAdPlatform(ads);
    // Closed: no deal; the games menu's new game makes the rule ready.
    TapPopupNode(PopupUIType::Result, "Close");
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
    TapPopupNode(PopupUIType::Games, "NewGame");
    ASSERT_TRUE(StepUntilLine("Ready interstitial asked", 10));
    const uint64_t asked = First("Ready interstitial asked");
    Client::Rule::GameRuleManager::instance()->onGameReady.Raise();
    Step();
    EXPECT_EQ(FramesOf("Ready OnGameReady").size(), 2u);
    EXPECT_EQ(FramesOf("Ready interstitial asked").size(), 1u);
    EXPECT_EQ(ads->requestCount(), 1);

    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 1000));
    // 900 frames of waiting, then one frame, the request, and its entry.
    EXPECT_NEAR(static_cast<double>(FramesOf("Play enter Play")[1]), static_cast<double>(asked + 903), 3.0);
    EXPECT_EQ(WarningsContaining(logs_.sink(), "pre-deal ad did not answer"), 1u);
    EXPECT_FALSE(Has("Ready interstitial answered"));
    ASSERT_TRUE(Settle());

    const size_t readies = FramesOf("Play enter Ready").size();
    ads->AnswerAll(0);
    Step(5);
    EXPECT_FALSE(Has("Ready interstitial answered"));
    EXPECT_EQ(FramesOf("Play enter Ready").size(), readies);
    EXPECT_EQ(FramesOf("Play enter Play").size(), 2u);
    EXPECT_EQ(FramesOf("Ready nextable").size(), 1u);
    EXPECT_EQ(ads->requestCount(), 1);
    EXPECT_TRUE(AtRest());
}

}  // namespace
}  // namespace app::testing
