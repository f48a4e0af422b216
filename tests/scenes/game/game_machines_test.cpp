/*
 * Runs the game's state machine on two probe states that write each enter, leave and tick to the
 * trace, then checks three static rules of the play and result code. The fixture builds the
 * machine in a headless world and collects the trace lines, so a test compares the order of calls
 * as plain text. A request goes in through SetNextState and shows its effect in the next
 * MoveFrame. The booking and flight tests need no world: they call functions with plain values and
 * compare the answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/mono_state_machine.h"
#include "core/base/trace.h"
#include "engine/headless/harness.h"
#include "engine/world.h"
#include "scenes/game/fsm/play/play_state.h"
#include "scenes/game/fsm/play/result_state.h"
#include "scenes/game/game_fsm.h"
#include "scenes/game/game_services_report.h"
#include "table/records/game_play_info.h"

namespace Client::Scene::Game {
namespace {

// A state that writes its enter, leave and ticks with the frame.
template <FSMType kType>
class ProbeState final : public Base::MonoState<ProbeState<kType>> {
public:
    // The same number goes into each trace line, so the expected texts show 0 for Title and 1 for
    // GamePlay.
    int Type() const override { return static_cast<int>(kType); }
    void StateActive() override {}
    void StateEnter() override { Base::Trace::Write("enter " + std::to_string(static_cast<int>(kType))); }
    void StateLeave() override { Base::Trace::Write("leave " + std::to_string(static_cast<int>(kType))); }
    void StateMoveFrame() override { Base::Trace::Write("tick " + std::to_string(static_cast<int>(kType))); }
};

class GameMachineTest : public ::testing::Test {
protected:
    // Builds the object with its two child states, hands them to the machine and then initialises
    // the GameFSM. The trace sink comes last, so lines holds nothing written during the set-up.
    GameMachineTest() {
        engine::World& world = h.world();
        engine::Scene& scene = world.CreateScene("game");
        world.SetActiveScene(&scene);
        engine::Object* object = world.CreateObjectIn(scene, "GameFSM");
        auto* machine = object->AddComponent<Base::MonoStateMachine>();
        title = world.CreateObject("Title", object)->AddComponent<ProbeState<FSMType::Title>>();
        play = world.CreateObject("GamePlay", object)->AddComponent<ProbeState<FSMType::GamePlay>>();
        // GameResult is left out of the list on purpose of the tests below, which request it and
        // look it up as a type without a state.
        machine->SetTempStateList({title, play});
        fsm = object->AddComponent<GameFSM>();
        fsm->SetStateMachine(machine);
        h.Step();
        fsm->Init();
        Base::Trace::SetSink([this](std::string_view line) { lines.push_back(std::string(line)); });
    }
    // The sink captures this and is reached through a static call, so it must be taken away before
    // the members are destroyed; a later trace line would otherwise write into a dead vector.
    ~GameMachineTest() override { Base::Trace::SetSink(nullptr); }

    // One game-scene tick, as GameManager gives it.
    std::vector<std::string> Tick() {
        // Clearing first makes the returned copy hold the lines of this one tick.
        lines.clear();
        fsm->MoveFrame();
        return lines;
    }

    // Declared first, so it is destroyed last, after lines. The three pointers below refer to
    // components on objects of its world and are not deleted here.
    engine::headless::Harness h;
    GameFSM* fsm = nullptr;
    ProbeState<FSMType::Title>* title = nullptr;
    ProbeState<FSMType::GamePlay>* play = nullptr;
    std::vector<std::string> lines;
};

using Lines = std::vector<std::string>;

TEST_F(GameMachineTest, RequestsTakeEffectAtTheNextTickOnce) {
    EXPECT_FALSE(fsm->IsCurrentState(FSMType::Title));
    // The request is kept until MoveFrame. That tick enters the state and ticks it at once, with
    // no leave line as nothing was current; the second tick shows the request was used up.
    fsm->SetNextState(FSMType::Title);
    EXPECT_FALSE(fsm->IsCurrentState(FSMType::Title)) << "never at once";
    EXPECT_EQ(Tick(), (Lines{"enter 0", "tick 0"}));
    EXPECT_TRUE(fsm->IsCurrentState(FSMType::Title));
    EXPECT_EQ(Tick(), (Lines{"tick 0"}));

    struct Row {
        const char* what;
        std::vector<FSMType> requests;
        Lines tick;
        FSMType current;
    };
    // The rows share one machine and run in order, each starting from the state the row before
    // left. In the second row GamePlay is overwritten before the tick, so no "enter 1" appears and
    // Title leaves and enters again.
    const std::vector<Row> rows = {
        {"GameResult has no state", {FSMType::GameResult}, {"tick 0"}, FSMType::Title},
        {"the later of two requests", {FSMType::GamePlay, FSMType::Title}, {"leave 0", "enter 0", "tick 0"}, FSMType::Title},
        {"the current state leaves and enters again", {FSMType::Title}, {"leave 0", "enter 0", "tick 0"}, FSMType::Title},
        {"to game play", {FSMType::GamePlay}, {"leave 0", "enter 1", "tick 1"}, FSMType::GamePlay},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All requests of a row go in before its single tick.
        for (FSMType type : row.requests) fsm->SetNextState(type);
        EXPECT_EQ(Tick(), row.tick);
        EXPECT_TRUE(fsm->IsCurrentState(row.current));
    }
    // The lookup needs both the type and the class to match; otherwise it gives null, not a
    // wrongly cast pointer.
    EXPECT_EQ(fsm->GetState<ProbeState<FSMType::GamePlay>>(FSMType::GamePlay), play);
    EXPECT_EQ(fsm->GetState<ProbeState<FSMType::Title>>(FSMType::GamePlay), nullptr) << "another class";
    EXPECT_EQ(fsm->GetState<ProbeState<FSMType::Title>>(FSMType::GameResult), nullptr) << "no such type";

    // UnInit leaves once and leaves no current state.
    lines.clear();
    fsm->UnInit();
    EXPECT_EQ(lines, (Lines{"leave 1"}));
    EXPECT_FALSE(fsm->IsCurrentState(FSMType::GamePlay));
    // With no current state and no request waiting, a tick calls no state.
    EXPECT_TRUE(Tick().empty());
}

// A resumed play record has no saved mode: its day decides whether its win books a daily day.
TEST(PlayStateBooking, ADailyDayCountsForADealWithoutASavedMode) {
    using Info::Game::GameModeType;
    struct Row {
        GameModeType mode;
        bool day_set;
        bool daily;
    };
    // The day decides for Unknown alone: Normal with a day set is still not daily.
    const Row rows[] = {{GameModeType::DailyChallenge, true, true}, {GameModeType::Unknown, true, true},
                        {GameModeType::Unknown, false, false},      {GameModeType::Normal, true, false},
                        {GameModeType::Normal, false, false}};
    for (const Row& row : rows) {
        Info::Game::GamePlayInfoImpl play;
        play.SetGameModeType(row.mode);
        // Without this call the record keeps the day it was constructed with, which has to count
        // as no day.
        if (row.day_set) play.SetPlayDayTime(Info::DateTime{2026, 3, 4, 0, 0, 0});
        EXPECT_EQ(FSM::Play::PlayState::IsDailyChallenge(play), row.daily)
            << static_cast<int>(row.mode) << " day " << row.day_set;
    }
}

// Counts must be hit exactly: 9 and 11 give nothing although 11 is past 10. Two counts hit in one
// call give two names, and their order in the list is compared too.
TEST(PlayStateBooking, AchievementsAtExactlyTheirCounts) {
    using V = std::vector<std::string>;
    EXPECT_EQ(GameServicesReport::AchievementsFor(1, 1), (V{"FirstGameClear"}));
    EXPECT_EQ(GameServicesReport::AchievementsFor(9, 11), V{});
    EXPECT_EQ(GameServicesReport::AchievementsFor(10, 10), (V{"stagewon10", "Gameplay10"}));
    EXPECT_EQ(GameServicesReport::AchievementsFor(1000, 50), (V{"GodofFreecell", "Gameplay50"}));
    EXPECT_EQ(GameServicesReport::AchievementsFor(500, 100), (V{"KingofFreecell"}));
}

// The division drops the rest: 104 / 10 gives 10, with 4 left over that make no further wave. A
// size of 0 answers 0 instead of dividing.
TEST(ResultStateFlight, WavesAreTheWholeQuotient) {
    EXPECT_EQ(FSM::Play::ResultState::WaveCount(104, 8), 13);
    EXPECT_EQ(FSM::Play::ResultState::WaveCount(104, 10), 10);
    EXPECT_EQ(FSM::Play::ResultState::WaveCount(104, 104), 1);
    EXPECT_EQ(FSM::Play::ResultState::WaveCount(104, 0), 0);
}

}  // namespace
}  // namespace Client::Scene::Game
