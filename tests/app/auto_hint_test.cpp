#include "tests/app/game_flow_fixture.h"

#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "rule/game_rule_manager.h"
#include "scenes/game/fsm/play/play_state.h"

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::Play::PlayState;

// The idle watch of the play state: it runs only with the auto-hint option on and the play clock
// running, counts unscaled time, restarts on a press and stops at 30 s.
TEST_F(GameFlow, TheAutoHintWatchCountsIdleTimeOnlyWithTheOptionOn) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* option = Client::Info::GameOptionInfo<Client::Info::KlondikeOptionInfo>::instance();
    ASSERT_NE(option, nullptr);
    ASSERT_FALSE(option->isAutoHint()) << "off by default";
    const Client::Base::StopWatch& watch = PlayState::instance()->hintTimer();
    EXPECT_FLOAT_EQ(watch.stopTime(), 30.f);
    EXPECT_FALSE(watch.isStoped()) << "armed by the deal's start";

    // Before the first move the play clock stands: no count even with the option on.
    option->SetAutoHint(true);
    Step(60);
    EXPECT_FLOAT_EQ(watch.accumulateTime(), 0.f) << "the play clock has not started";
    option->SetAutoHint(false);
    Tap(AimAt(*StockPile()));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Client::Rule::GameRuleManager::instance()->isPlayTime());
    Step(120);
    EXPECT_FLOAT_EQ(watch.accumulateTime(), 0.f) << "the option is off";

    option->SetAutoHint(true);
    Step(60);
    EXPECT_NEAR(watch.accumulateTime(), 1.f, 0.05f);
    // A press on the table restarts it; the release does not.
    Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, {kWidth * 0.5f, kHeight * 0.72f}));
    Step();
    EXPECT_FLOAT_EQ(watch.accumulateTime(), 0.f);
    Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, {kWidth * 0.5f, kHeight * 0.72f}));
    Step(30);
    EXPECT_NEAR(watch.accumulateTime(), 0.5f, 0.05f);

    // Idle to the end: it stops at 30 s and counts no further.
    Step(30 * 60);
    EXPECT_TRUE(watch.isStoped());
    const float stopped_at = watch.accumulateTime();
    EXPECT_GE(stopped_at, 30.f);
    EXPECT_LT(stopped_at, 30.1f);
    Step(60);
    EXPECT_FLOAT_EQ(watch.accumulateTime(), stopped_at);
    // A new press arms it again.
    Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, {kWidth * 0.5f, kHeight * 0.72f}));
    Step();
    Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, {kWidth * 0.5f, kHeight * 0.72f}));
    Step(60);
    EXPECT_FALSE(watch.isStoped());
    EXPECT_NEAR(watch.accumulateTime(), 1.f, 0.05f);
    option->SetAutoHint(false);
}

}  // namespace
}  // namespace app::testing
