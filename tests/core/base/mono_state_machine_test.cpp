/*
 * Checks the order in which a state machine leaves, enters and ticks its states, above all when a
 * callback asks for another switch or tears the machine down. MakeMachine() builds a machine over
 * RecordingState children that append to one log, and scripted callbacks call back into the
 * machine from inside enter, leave or tick. Tests then compare the log with the expected text and
 * look at the current, previous and next state. Init() has to come before any switch, since it
 * registers the states by type, and it writes "active" entries that most tests clear first.
 */
#include "core/base/mono_state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/world.h"
#include "tests/core/base/recording_state.h"

namespace Client::Base {
namespace {

using testing::Log;
using testing::RecordingState;

// The values double as state types. Unknown is given to no state, so a lookup with it has to fail.
enum : int { A = 0, B = 1, C = 2, Unknown = 9 };

class MachineTest : public ::testing::Test {
protected:
    MachineTest() : scene(world.CreateScene("main")) {}

    // Returns the machine before Init(), so a test can observe that call itself. The states keep a
    // pointer to the caller's log, which must therefore outlive every switch and tick made on
    // them.
    MonoStateMachine* MakeMachine(const std::string& name, std::vector<std::pair<std::string, int>> states,
                                  Log& into) {
        engine::Object* root = world.CreateObjectIn(scene, name);
        auto* machine = root->AddComponent<MonoStateMachine>();
        std::vector<MonoStateMachine::StateRef> list;
        for (const auto& [label, type] : states) {
            auto* state = world.CreateObject(label, root)->AddComponent<RecordingState>();
            state->label = label;
            state->type = type;
            state->log = &into;
            list.emplace_back(state);
        }
        machine->SetTempStateList(std::move(list));
        return machine;
    }

    // The index is the position in the list given to MakeMachine(), not the state type. The cast
    // holds because that method adds nothing but RecordingState components.
    RecordingState* State(MonoStateMachine* m, size_t index) {
        return static_cast<RecordingState*>(m->tempStateList()[index].get());
    }

    engine::World world;
    engine::Scene& scene;
};

// One script per row; the log after Init is cleared before the script runs.
struct SwitchCase {
    const char* name;
    std::function<void(MonoStateMachine&, RecordingState& a, RecordingState& b, RecordingState& c)> script;
    Log expected;
    int curr;  // -1: none
    int prev;
    int next;
};

TEST_F(MachineTest, SwitchTable) {
    const SwitchCase cases[] = {
        {"two pending requests: only the second enters",
         [](auto& m, auto&, auto&, auto&) {
             // The second request overwrites the first. MoveFrame() then enters B and ticks it in
             // the same call, and since A was never entered there is no previous state.
             m.SetNextState(A, false);
             m.SetNextState(B, false);
             m.MoveFrame();
         },
         {"B:enter", "B:tick"}, B, -1, -1},
        {"pending then immediate: nothing left pending",
         [](auto& m, auto&, auto&, auto&) {
             // The immediate switch must also discard the pending A, or MoveFrame() would go on to
             // enter A instead of only ticking B.
             m.SetNextState(A, false);
             m.SetNextState(B, true);
             m.MoveFrame();
         },
         {"B:enter", "B:tick"}, B, -1, -1},
        {"immediate in StateEnter: prev is the state entered and left",
         [](auto& m, auto& a, auto&, auto&) {
             // A already counts as current while its StateEnter runs, so the nested switch leaves
             // it properly and records it as previous.
             a.on_enter.fn = [&m] { m.SetNextState(B, true); };
             m.SetNextState(A, true);
         },
         {"A:enter", "A:leave", "B:enter"}, B, A, -1},
        {"nested from MoveFrame: the innermost state ticks",
         [](auto& m, auto& a, auto&, auto&) {
             // After the switch MoveFrame() ticks whatever state is current by then. That is B, so
             // A, though it was the pending one, gets no tick.
             a.on_enter.fn = [&m] { m.SetNextState(B, true); };
             m.SetNextState(A, false);
             m.MoveFrame();
         },
         {"A:enter", "A:leave", "B:enter", "B:tick"}, B, A, -1},
        {"self-switch leaves and enters again",
         [](auto& m, auto&, auto&, auto&) {
             // A switch to the current type is not skipped: A is left and entered again, and ends
             // up as both current and previous.
             m.SetNextState(A, true);
             m.SetNextState(A, true);
         },
         {"A:enter", "A:leave", "A:enter"}, A, A, -1},
        {"unregistered type keeps the pending state",
         [](auto& m, auto&, auto&, auto&) {
             // The failed lookup changes nothing, so A is still waiting as next and no state has
             // been entered.
             m.SetNextState(A, false);
             m.SetNextState(Unknown, true);
         },
         {}, -1, -1, A},
        {"MoveFrame with nothing does nothing", [](auto& m, auto&, auto&, auto&) { m.MoveFrame(); }, {}, -1, -1,
         -1},
        {"immediate inside StateMoveFrame: new state ticks next frame",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // The switch happens inside A's tick, yet B is not ticked in that same MoveFrame().
             // The only "B:tick" comes from the second call.
             a.on_tick.fn = [&m] { m.SetNextState(B, true); };
             m.MoveFrame();
             m.MoveFrame();
         },
         {"A:enter", "A:tick", "A:leave", "B:enter", "B:tick"}, B, A, -1},
        {"non-immediate inside StateMoveFrame: switch at the next tick",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // The log equals that of the row before, but here B is merely pending after the first
             // MoveFrame(); the second one leaves A, enters B and ticks it.
             a.on_tick.fn = [&m] { m.SetNextState(B, false); };
             m.MoveFrame();
             m.MoveFrame();
         },
         {"A:enter", "A:tick", "A:leave", "B:enter", "B:tick"}, B, A, -1},
        {"immediate from StateLeave does not recurse; it redirects the switch",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // The action repeats, so a machine that left A a second time would run it again and
             // show an extra "A:leave". Instead the request replaces the target: C is entered and
             // B never is.
             a.on_leave = {[&m] { m.SetNextState(C, true); }, true};
             m.SetNextState(B, true);
         },
         {"A:enter", "A:leave", "C:enter"}, C, A, -1},
        {"non-immediate from StateLeave redirects the switch",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             a.on_leave = {[&m] { m.SetNextState(C, false); }, true};
             m.SetNextState(B, true);
         },
         {"A:enter", "A:leave", "C:enter"}, C, A, -1},
        // A leave that asks to switch, under each of the three callers that leave a state.
        {"leave asks to switch during UnInit: left once, nothing entered",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // A teardown has no target to redirect, so the request for C is dropped and current,
             // previous and next all end up empty.
             a.on_leave = {[&m] { m.SetNextState(C, true); }, true};
             m.UnInit();
         },
         {"A:enter", "A:leave"}, -1, -1, -1},
        {"leave asks to switch during Reset: left once, nothing entered",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // Same outcome as for UnInit(): a request made while Reset() leaves the state must
             // not bring the machine back to life.
             a.on_leave = {[&m] { m.SetNextState(C, true); }, true};
             m.Reset();
         },
         {"A:enter", "A:leave"}, -1, -1, -1},
        {"leave resets the machine during a switch: left once, nothing entered",
         [](auto& m, auto& a, auto&, auto&) {
             m.SetNextState(A, true);
             // Reset() called from the leave cancels the outer switch, so B is not entered. The
             // previous state still ends as A, unlike after a plain Reset(), which clears it.
             a.on_leave = {[&m] { m.Reset(); }, true};
             m.SetNextState(B, true);
         },
         {"A:enter", "A:leave"}, -1, A, -1},
        {"Reset leaves and clears, the states stay",
         [](auto& m, auto&, auto&, auto&) {
             m.SetNextState(A, true);
             // The pending B is dropped with the current state, and so is the history: C enters
             // without a previous state. That C can be entered at all shows that the registrations
             // survive.
             m.SetNextState(B, false);
             m.Reset();
             m.SetNextState(C, true);
         },
         {"A:enter", "A:leave", "C:enter"}, C, -1, -1},
    };
    // Each row gets its own machine and log. Machines of earlier rows stay in the world, but no
    // world phase is run here, so only the script drives them.
    for (const SwitchCase& row : cases) {
        SCOPED_TRACE(row.name);
        Log log;
        auto* m = MakeMachine(row.name, {{"A", A}, {"B", B}, {"C", C}}, log);
        m->Init();
        log.clear();
        row.script(*m, *State(m, 0), *State(m, 1), *State(m, 2));
        EXPECT_EQ(log, row.expected);
        // Minus one can stand for "no state" because the registered types are 0, 1 and 2.
        EXPECT_EQ(m->currState() ? m->currState()->Type() : -1, row.curr);
        EXPECT_EQ(m->prevState() ? m->prevState()->Type() : -1, row.prev);
        EXPECT_EQ(m->nextState() ? m->nextState()->Type() : -1, row.next);
        // Exactly the current state's object is active.
        for (size_t i = 0; i < 3; ++i) {
            // With no current state the comparison is false for all three, so each object must
            // then be inactive.
            EXPECT_EQ(State(m, i)->activeSelf(), m->currState() == State(m, i)) << i;
        }
    }
}

TEST_F(MachineTest, InitRegistersDeactivatesThenActivatesInOrder) {
    Log log;
    // B comes first although its type is higher, which shows that activation follows the list
    // order, not the type.
    auto* m = MakeMachine("fsm", {{"B", B}, {"A", A}}, log);
    m->Init();
    EXPECT_EQ(log, (Log{"B:active", "A:active"}));
    EXPECT_FALSE(State(m, 0)->activeSelf());
    EXPECT_FALSE(State(m, 1)->activeSelf());
    EXPECT_EQ(m->currState(), nullptr);
    // The lookup goes by type: A sits at index 1 of the list.
    EXPECT_EQ(m->GetState(A), State(m, 1));
    EXPECT_EQ(m->GetState(Unknown), nullptr);
    EXPECT_FALSE(m->IsCurrStateType(A));
}

TEST_F(MachineTest, DuplicateTypeAndSecondInitAreLoggedAndIgnored) {
    engine::ScopedLogCapture capture;
    Log log;
    auto* m = MakeMachine("fsm", {{"A", A}, {"A2", A}, {"B", B}}, log);
    m->Init();
    m->Init();
    // A2 is missing because its type was already taken by A, and no entry appears twice because
    // the second Init() stops early. These two cases make up the two errors counted below.
    EXPECT_EQ(log, (Log{"A:active", "B:active"}));
    EXPECT_EQ(m->GetState(A), State(m, 0));
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(capture.sink().Contains("duplicate state type 0"));
}

TEST_F(MachineTest, UnInitForgetsThePendingState) {
    Log log;
    auto* m = MakeMachine("fsm", {{"A", A}, {"B", B}}, log);
    m->Init();
    m->SetNextState(A, true);
    m->SetNextState(B, false);
    m->UnInit();
    // Init() is accepted again after UnInit(). If B were still pending, the MoveFrame() below
    // would enter and tick it.
    m->Init();
    log.clear();
    m->MoveFrame();
    EXPECT_EQ(log, Log{});
    EXPECT_EQ(m->currState(), nullptr);
    EXPECT_EQ(m->nextState(), nullptr);
}

TEST_F(MachineTest, DestroyedPreviousStateReadsAsNone) {
    Log log;
    auto* m = MakeMachine("fsm", {{"A", A}, {"B", B}}, log);
    m->Init();
    m->SetNextState(A, true);
    m->SetNextState(B, true);
    ASSERT_TRUE(m->IsPrevStateType(A));
    // The state reads as none right after Destroy(), before any FreeDestroyed() call, so
    // prevState() must not rely on the memory having been released.
    world.Destroy(&State(m, 0)->object());
    EXPECT_EQ(m->prevState(), nullptr);
    EXPECT_FALSE(m->IsPrevStateType(A));
}

// The intro shape: the inner machine is torn down from inside its own nested switch.
TEST_F(MachineTest, UnInitFromInsideANestedEnter) {
    Log log;
    auto* outer = MakeMachine("outer", {{"X", A}, {"Y", B}}, log);
    auto* inner = MakeMachine("inner", {{"R", A}, {"P", B}}, log);
    outer->Init();
    inner->Init();
    outer->SetNextState(A, true);
    log.clear();
    // The calls nest: entering R switches inner to P, entering P switches outer to Y, and leaving
    // X uninitialises inner, which leaves P. Only then is Y entered, and the two inner switches
    // return into a machine that no longer has states.
    State(inner, 0)->on_enter.fn = [inner] { inner->SetNextState(B, true); };
    State(inner, 1)->on_enter.fn = [outer] { outer->SetNextState(B, true); };
    State(outer, 0)->on_leave.fn = [inner] { inner->UnInit(); };
    inner->SetNextState(A, true);
    EXPECT_EQ(log, (Log{"R:enter", "R:leave", "P:enter", "X:leave", "P:leave", "Y:enter"}));
    EXPECT_EQ(inner->currState(), nullptr);
    EXPECT_EQ(inner->GetState(A), nullptr);
    EXPECT_TRUE(outer->IsCurrStateType(B));
    EXPECT_FALSE(State(inner, 1)->activeSelf());
    // Nothing may be left over from the unwound switches: the log stays at its six entries.
    inner->MoveFrame();
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(MachineTest, SelfDrivenFlagTicksFromTheEngine) {
    Log log;
    auto* m = MakeMachine("fsm", {{"A", A}}, log);
    m->Init();
    m->SetNextState(A, true);
    log.clear();
    world.RunStartPhase();
    world.RunUpdatePhase();
    // The start phase has already run, so the silence comes from the flag: by default the owner
    // must call MoveFrame() itself.
    EXPECT_EQ(log, Log{});
    m->SetUseMonoUpdate(true);
    world.RunUpdatePhase();
    EXPECT_EQ(log, Log{"A:tick"});
}

// Passes itself as the template argument, unlike RecordingState, and so gets the static instance()
// and IsValid() access tested below.
class SoleState : public MonoState<SoleState> {
public:
    int Type() const override { return 0; }
    void StateActive() override {}
    void StateEnter() override {}
    void StateLeave() override {}
    void StateMoveFrame() override {}
};

TEST_F(MachineTest, SingleInstanceStateIsFoundBySearchBeforeInit) {
    auto* state = world.CreateObjectIn(scene, "sole")->AddComponent<SoleState>();
    // IsValid() does not search, so it is false although the component exists. The first
    // instance() call finds the component and remembers it.
    EXPECT_FALSE(SoleState::IsValid());
    EXPECT_EQ(SoleState::instance(), state);
    EXPECT_TRUE(SoleState::IsValid());
    // Also keeps the static reference from carrying over to a later test.
    world.Destroy(&state->object());
    EXPECT_FALSE(SoleState::IsValid());
}

}  // namespace
}  // namespace Client::Base
