/*
 * Checks the order in which an `Event` calls its handlers and what happens when the list changes
 * while a raise is running. Handlers append to a shared log, and the tests compare that log after
 * each raise. A raise works on a snapshot of the list, so additions and removals show from the
 * next raise on, a nested one included. Destroying a receiving component is the exception and
 * counts at once.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"

namespace engine {
namespace {

// A receiver that is not a component. Each call logs the name and the value, so "a" raised with 1
// gives "a1".
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnRaise(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(Event, RaiseCallsInRegistrationOrderAndRemoveTakesTheNewestDuplicate) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    Event<int> e;
    e.Add(&a, &Listener::OnRaise);
    e.Add(&b, &Listener::OnRaise);
    e.Add(&a, &Listener::OnRaise);
    // A lambda has no receiver and method to be found by, so the token is what removes it later.
    const EventToken t = e.Add([&](int v) { log.push_back("l" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1", "l1"}));

    // Removing one of the two "a" registrations takes out the newest: the order "a b" stays.
    log.clear();
    EXPECT_TRUE(e.Remove(&a, &Listener::OnRaise));
    EXPECT_TRUE(e.Remove(t));
    EXPECT_FALSE(e.Remove(t));
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

// One table over changes made while a raise runs: what that raise calls, and what the next calls.
struct RaiseCase {
    const char* name;
    // Called from inside handler B during the first raise. The tokens of A, B and C are at indexes
    // 0, 1 and 2.
    std::function<void(Event<>&, std::vector<std::string>&, std::vector<EventToken>&)> during_first;
    std::vector<std::string> first;
    std::vector<std::string> second;
};

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    const std::vector<RaiseCase> cases = {
        {"add other",
         [](Event<>& e, auto& log, auto&) { e.Add([&log] { log.push_back("new"); }); },
         {"A", "B", "C"},
         {"A", "B", "C", "new"}},
        {"remove self", [](Event<>& e, auto&, auto& t) { e.Remove(t[1]); }, {"A", "B", "C"}, {"A", "C"}},
        {"remove later", [](Event<>& e, auto&, auto& t) { e.Remove(t[2]); }, {"A", "B", "C"}, {"A", "B"}},
        {"remove earlier", [](Event<>& e, auto&, auto& t) { e.Remove(t[0]); }, {"A", "B", "C"}, {"B", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> e;
        std::vector<std::string> log;
        std::vector<EventToken> tokens;
        bool first_raise = true;
        tokens.push_back(e.Add([&] { log.push_back("A"); }));
        tokens.push_back(e.Add([&] {
            log.push_back("B");
            // The change is made once only; otherwise the second raise would alter the list again.
            if (first_raise) c.during_first(e, log, tokens);
        }));
        tokens.push_back(e.Add([&] { log.push_back("C"); }));
        e.Raise();
        first_raise = false;
        EXPECT_EQ(log, c.first);
        log.clear();
        e.Raise();
        EXPECT_EQ(log, c.second);
    }
}

TEST(Event, ANestedRaiseSeesTheCurrentListAndTheOuterRaiseGoesOn) {
    Event<> e;
    std::vector<std::string> log;
    int depth = 0;
    e.Add([&] { log.push_back("A"); });
    e.Add([&] {
        // Ends the nested call of this same handler, which would otherwise raise without end.
        if (depth++ > 0) return;
        e.Add([&] { log.push_back("late"); });
        log.push_back("(");
        e.Raise();
        log.push_back(")");
    });
    e.Add([&] { log.push_back("C"); });
    e.Raise();
    // The nested raise already calls "late". The outer one started before it was added and goes on
    // with "C" alone.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "(", "A", "C", "late", ")", "C"}));
}

TEST(Event, ResultIsTheLastCalledHandlersOrNone) {
    Event<int(int)> e;
    EXPECT_FALSE(e.Raise(3).has_value());
    e.Add([](int v) { return v + 1; });
    e.Add([](int v) { return v * 10; });
    // The first handler's 4 is dropped; the last one gives 3 * 10 = 30.
    EXPECT_EQ(e.Raise(3), 30);
}

struct Receiver : Component {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void OnRaise() { log->push_back(name); }
};

TEST(Event, HandlersOfADestroyedComponentAreSkippedEvenInsideTheSnapshot) {
    World world;
    Scene& scene = world.CreateScene("s");
    std::vector<std::string> log;
    auto* a = world.CreateObjectIn(scene, "a")->AddComponent<Receiver>();
    auto* b = world.CreateObjectIn(scene, "b")->AddComponent<Receiver>();
    a->log = b->log = &log;
    a->name = "a";
    b->name = "b";
    Event<> e;
    e.Add(a, &Receiver::OnRaise);
    // Runs before b's turn, so b is skipped. The second raise runs it again on the destroyed
    // object, whose memory remains until `FreeDestroyed` at the end.
    e.Add([&] { world.Destroy(&b->object()); });
    e.Add(b, &Receiver::OnRaise);
    // Removing "a" during the raise still lets it run in that raise; destroying "b" does not.
    e.Add([&] { e.Remove(a, &Receiver::OnRaise); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    e.Raise();
    EXPECT_TRUE(log.empty());
    // The two lambdas remain.
    EXPECT_EQ(e.size(), 2u);  // the destroyed receiver's handler is gone for good
    world.FreeDestroyed();
}

}  // namespace
}  // namespace engine
