/*
 * Drives a GameRuleManager that holds one spider rule through the life of a game: activation, new
 * game, retry, start, undo, forced result and end. Commands go in through the manager or the rule,
 * and the tests read back log_, where stub states note their enter and leave, and events_, filled
 * by the ready, start and end events. Events arrive inside the call that raises them, but a change
 * of state waits for the next Tick, so a test has to tick before it looks at log_. The rule and
 * its states must be wired before Init, and Init runs before a rule is activated.
 */
#include "rule/game_rule_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/mono_state.h"
#include "engine/base/log.h"
#include "engine/world.h"
#include "rule/event_agent.h"
#include "rule/spider/game_rule_spider.h"
#include "table/records/game_play_info.h"

namespace Client::Rule {
namespace {

using Spider::GameRule_Spider;
using Spider::RuleStateType;
using Info::Game::GameModeType;
using Info::Game::GamePlayInfoManagerImpl;

// A rule state that only logs its enter and leave.
class StubState : public Base::MonoState<> {
public:
    int Type() const override { return type; }
    void StateActive() override {}
    void StateEnter() override { log->push_back("enter " + std::to_string(type)); }
    void StateLeave() override { log->push_back("leave " + std::to_string(type)); }
    void StateMoveFrame() override {}

    int type = 0;
    // Points at the fixture's log_, shared by all stubs, so the entries keep the order in which
    // the states were left and entered.
    std::vector<std::string>* log = nullptr;
};

class RuleManagerTest : public ::testing::Test {
protected:
    // Builds manager, rule, state machine and states as objects in the world, then hands the
    // states to the machine, the machine to the rule and the rule to the manager. Init is left to
    // Begin, so a test can still change the rule list before it.
    RuleManagerTest() : scene_(world_.CreateScene("game")) {
        records_.InitInstance();
        engine::Object* root = world_.CreateObjectIn(scene_, "GameRuleManager");
        manager_ = root->AddComponent<GameRuleManager>();
        engine::Object* rule_object = world_.CreateObject("GameRule_Spider", root);
        rule_ = rule_object->AddComponent<GameRule_Spider>();
        auto* machine = world_.CreateObject("StateMachine", rule_object)->AddComponent<Base::MonoStateMachine>();
        std::vector<Base::MonoStateMachine::StateRef> states;
        // These are the integer values of RuleStateType that the stubs stand in for: 0 is Ready, 1
        // is WaitInput and 5 is Undo, as the log checks below show.
        for (int type : {0, 1, 2, 3, 5, 6, 7}) {
            // The parent of the machine's object is the rule object, so the states become siblings
            // of the machine and not its children.
            auto* state = world_.CreateObject("State" + std::to_string(type), machine->object().parent())
                              ->AddComponent<StubState>();
            state->type = type;
            state->log = &log_;
            states.emplace_back(state);
        }
        machine->SetTempStateList(std::move(states));
        rule_->SetStateMachine(machine);
        manager_->SetRuleList({rule_});
        manager_->onGameReady.Add([this] { events_.push_back("ready"); });
        manager_->onGameStart.Add([this] { events_.push_back("start"); });
        manager_->onGameEnd.Add([this](bool clear) { events_.push_back(clear ? "end clear" : "end lost"); });
    }
    // UnInit has to run in the destructor body, while log_ and events_ still exist. Both are
    // declared after world_ and so are destroyed before it, yet the stubs and the event handlers
    // in the world refer to them.
    ~RuleManagerTest() override {
        manager_->UnInit();
        records_.UnInitInstance();
    }

    void Begin() {
        manager_->Init();
        manager_->ActiveGameRule(Data::Definition::GameType::Spider);
    }
    void Tick(double dt = 1.0 / 60.0) {
        // The clock moves first, so that MoveFrame works with this frame's dt.
        world_.time().Advance(dt);
        manager_->MoveFrame();
    }
    // A current play record, as the gateway makes one for a new deal.
    Info::Game::GamePlayInfo& MakeRecord(int seed, GameModeType mode) {
        auto& record = records_.CreateGamePlayInfo();
        record.SetSeedID(seed);
        record.SetGameModeType(mode);
        records_.SelectCurrGamePlayInfo(record.uniqueID());
        return record;
    }
    // Needs two ticks: the first enters Ready, which StartGame has queued, and the second carries
    // out the requested change. Both lists are cleared at the end, so a test sees only what
    // happens after the state was reached.
    void StartAndEnter(RuleStateType state) {
        manager_->StartGame();
        Tick();
        rule_->SetNextState(state);
        Tick();
        log_.clear();
        events_.clear();
    }

    // Must stay ahead of scene_, which is initialised from it.
    engine::World world_;
    engine::Scene& scene_;
    GamePlayInfoManagerImpl records_;
    GameRuleManager* manager_ = nullptr;
    GameRule_Spider* rule_ = nullptr;
    std::vector<std::string> log_;
    std::vector<std::string> events_;
};

// Init alone activates no rule. The commands then do nothing, the queries answer false and the
// start type stays Unknown.
TEST_F(RuleManagerTest, WithoutActiveRuleEverythingIsInert) {
    manager_->Init();
    manager_->StartGame();
    manager_->NewGame();
    manager_->MoveFrame();
    EXPECT_FALSE(manager_->UndoGame());
    EXPECT_FALSE(manager_->AutoClear());
    EXPECT_FALSE(manager_->isGameReady());
    EXPECT_FALSE(manager_->isGameEnd());
    EXPECT_EQ(manager_->gameRuleStartType(), GameRuleStartType::Unknown);
    EXPECT_EQ(manager_->activedGameRule(), nullptr);
    EXPECT_TRUE(events_.empty());
    manager_->ActiveGameRule(Data::Definition::GameType::FreeCell);  // no such rule
    EXPECT_EQ(manager_->activedGameRule(), nullptr);
}

TEST_F(RuleManagerTest, NewGameAndRetryFlagsAndEvents) {
    Begin();
    // A rule that was just activated counts as ended although no game has run, and the first
    // NewGame raises no end event.
    EXPECT_TRUE(manager_->isGameEnd());

    // Fresh rule: give-up start type, only the ready event.
    manager_->NewGame();
    EXPECT_EQ(events_, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(manager_->gameRuleStartType(), GameRuleStartType::NewGame_GiveUp);
    EXPECT_TRUE(manager_->isGameReady());

    // Running game: ended as lost before the ready event.
    manager_->StartGame();
    events_.clear();
    manager_->NewGame();
    EXPECT_EQ(events_, (std::vector<std::string>{"end lost", "ready"}));
    EXPECT_EQ(manager_->gameRuleStartType(), GameRuleStartType::NewGame_GiveUp);

    // After a win: only ready, clear start type.
    manager_->StartGame();
    manager_->EndGame(true);
    // Cleared after EndGame, so anything raised by the win stays out of the comparison and only
    // NewGame's own events are seen.
    events_.clear();
    manager_->NewGame();
    EXPECT_EQ(events_, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(manager_->gameRuleStartType(), GameRuleStartType::NewGame_Clear);

    manager_->CloseGame();
    EXPECT_FALSE(manager_->isGameReady());
    manager_->RetryGame();
    EXPECT_EQ(manager_->gameRuleStartType(), GameRuleStartType::Retry);
}

TEST_F(RuleManagerTest, RetryCopiesTheRecordAndNewGameResetsTheSeed) {
    Begin();
    // The seed goes from the record to the selection and stays there: the first retry copies 4242
    // and drops the record, the second finds no record and leaves 4242 alone, and NewGame sets it
    // back to 0.
    manager_->StartGame();
    MakeRecord(4242, GameModeType::DailyChallenge);
    ASSERT_NE(rule_->gamePlayInfo(), nullptr);
    EXPECT_EQ(rule_->selectedModeType(), GameModeType::DailyChallenge);

    manager_->RetryGame();
    EXPECT_EQ(rule_->selectedGameSeed(), 4242);
    EXPECT_EQ(rule_->gamePlayInfo(), nullptr);  // the ended game drops the record
    // No record: retry keeps what is selected.
    manager_->RetryGame();
    EXPECT_EQ(rule_->selectedGameSeed(), 4242);
    manager_->NewGame();
    EXPECT_EQ(rule_->selectedGameSeed(), 0);
}

// The start event is raised inside StartGame, while the Ready state is entered one tick later.
TEST_F(RuleManagerTest, StartGameEntersReadyAtTheNextTick) {
    Begin();
    manager_->StartGame();
    EXPECT_EQ(events_, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(log_.empty());
    Tick();
    EXPECT_EQ(log_, (std::vector<std::string>{"enter 0"}));
    // Starting again while already in Ready is not skipped as "no change": the state is left and
    // entered anew, so its enter work runs for each game.
    manager_->StartGame();
    Tick();
    EXPECT_EQ(log_, (std::vector<std::string>{"enter 0", "leave 0", "enter 0"}));
}

// Undo is accepted only in WaitInput and only while no other change of state is pending. An
// accepted undo is itself such a pending request, which is why a second call in the same visit is
// refused.
TEST_F(RuleManagerTest, UndoOnlyFromAnIdleWaitInput) {
    Begin();
    for (RuleStateType state : {RuleStateType::Ready, RuleStateType::MoveCard, RuleStateType::OpenDeck,
                                RuleStateType::Undo, RuleStateType::Result}) {
        StartAndEnter(state);
        EXPECT_FALSE(manager_->UndoGame()) << static_cast<int>(state);
        EXPECT_FALSE(manager_->isPlayTime());
    }
    StartAndEnter(RuleStateType::WaitInput);
    // A request already pending in this visit: refused.
    rule_->SetNextState(RuleStateType::OpenDeck);
    EXPECT_FALSE(manager_->UndoGame());
    // Lets the pending OpenDeck request run before a new game is started.
    Tick();
    StartAndEnter(RuleStateType::WaitInput);
    EXPECT_TRUE(manager_->UndoGame());
    EXPECT_TRUE(manager_->isPlayTime());
    EXPECT_FALSE(manager_->UndoGame());  // one request per visit
    Tick();
    EXPECT_EQ(log_, (std::vector<std::string>{"leave 1", "enter 5"}));
}

TEST_F(RuleManagerTest, SkipReadyOnlyWhileReady) {
    Begin();
    StartAndEnter(RuleStateType::MoveCard);
    manager_->SkipReady();
    Tick();
    // StartAndEnter emptied the log, so an empty log means that SkipReady caused no change of
    // state.
    EXPECT_TRUE(log_.empty());
    manager_->StartGame();
    Tick();
    // An orientation change during Ready ends it too. The stub does nothing in its frame step, so
    // the move to WaitInput is not the state's own doing.
    manager_->ChangeOrientation(engine::ScreenOrientation::Portrait);
    Tick();
    EXPECT_TRUE(rule_->IsCurrentState(RuleStateType::WaitInput));
}

TEST_F(RuleManagerTest, PlayTimesAdvanceByScaleAndStopAfterTheEnd) {
    Begin();
    manager_->StartGame();
    auto& record = MakeRecord(1, GameModeType::Normal);
    // With this scale a tick of 0.01 s counts as 0.01 * 1000 = 10 s of play. Raw time therefore
    // reads 10 and then 20, while play time, whose clock starts after the first tick, reads 0 and
    // then 10.
    rule_->SetPlayTimeScale(1000.f);
    Tick(0.01);
    EXPECT_NEAR(record.rawPlayTime().TotalSeconds(), 10.0, 1e-3);
    EXPECT_EQ(record.playTime().TotalSeconds(), 0.0);  // clock not started
    rule_->StartPlayClock();
    Tick(0.01);
    EXPECT_NEAR(record.rawPlayTime().TotalSeconds(), 20.0, 1e-3);
    EXPECT_NEAR(record.playTime().TotalSeconds(), 10.0, 1e-3);
    manager_->EndGame(true);
    Tick(0.01);
    // Had the time kept running after the end, this would read 30.
    EXPECT_NEAR(record.rawPlayTime().TotalSeconds(), 20.0, 1e-3);
    EXPECT_TRUE(manager_->isClear());
    EXPECT_FALSE(manager_->isPlayTime());
}

// BindToGame ties a callback to the game that is running when it is bound. Once another game
// starts or the rule is torn down, calling it does nothing.
TEST_F(RuleManagerTest, CallbacksOfAnOlderGameAreDropped) {
    Begin();
    manager_->StartGame();
    int calls = 0;
    auto old_game = rule_->BindToGame(std::function<void()>([&calls] { ++calls; }));
    old_game();
    EXPECT_EQ(calls, 1);
    manager_->StartGame();
    old_game();
    EXPECT_EQ(calls, 1);
    auto torn_down = rule_->BindToGame(std::function<void()>([&calls] { ++calls; }));
    // The fixture's destructor calls UnInit again, so it has to bear a second call.
    manager_->UnInit();
    torn_down();
    EXPECT_EQ(calls, 1);
}

TEST_F(RuleManagerTest, ForceResultNeedsTheDeveloperSetting) {
    Begin();
    StartAndEnter(RuleStateType::WaitInput);
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(rule_->allowForceResult());
    EXPECT_FALSE(rule_->ForceResult());
    EXPECT_TRUE(capture.sink().Contains("dev.allow_force_result"));
    // The tick shows that the refused request left nothing pending.
    Tick();
    EXPECT_TRUE(rule_->IsCurrentState(RuleStateType::WaitInput));
    rule_->SetAllowForceResult(true);
    EXPECT_TRUE(rule_->ForceResult());
    Tick();
    EXPECT_TRUE(rule_->IsCurrentState(RuleStateType::Result));
}

TEST_F(RuleManagerTest, ASecondRuleOfOneTypeIsLoggedAndTheFirstKept) {
    auto* second = world_.CreateObjectIn(scene_, "Second")->AddComponent<GameRule_Spider>();
    manager_->SetRuleList({rule_, second});
    // Opened before Begin, because the message is logged while the manager is set up there.
    engine::ScopedLogCapture capture;
    Begin();
    EXPECT_TRUE(capture.sink().Contains("first kept"));
    EXPECT_EQ(manager_->activedGameRule(), rule_);
}

// The start type alone picks the labels, and the two events word it differently: after a retry,
// play_start says "retry" but ads_end says "replay". The "log" argument does not reach the event.
TEST_F(RuleManagerTest, AnalyticsLabelsFollowTheStartType) {
    EventAgent agent;
    auto sink = std::make_shared<AnalyticsSinkImpl>();
    agent.SetSink(sink);
    Begin();
    manager_->StartGame();
    MakeRecord(5, GameModeType::Normal);
    manager_->RetryGame();
    // RetryGame dropped the first record, so the retried deal gets its own before the play start
    // is sent.
    MakeRecord(5, GameModeType::Normal);
    ASSERT_TRUE(agent.SendPlayStart_Spider());
    agent.SendEndAds(1000001, "interstitial", "log");
    EXPECT_EQ(sink->Last("play_start")->Param("start_type"), "retry");
    EXPECT_EQ(sink->Last("ads_end")->Param("log_type"), "replay");
    manager_->NewGame();
    agent.SendEndAds(1000002, "interstitial", "log");
    EXPECT_EQ(sink->Last("ads_end")->Param("log_type"), "new_game");
}

}  // namespace
}  // namespace Client::Rule
