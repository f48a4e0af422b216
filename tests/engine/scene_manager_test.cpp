/*
 * Drives scene loading and unloading through a headless engine, one frame at a time, and checks in
 * which frame and phase each notification arrives. An asynchronous request is queued first and
 * completes in the scene phase of a later Step, so the tests request, step and compare.
 * LoadMainScene differs: it finishes loading at once, in frame 0. Results are read from two
 * records, the strings that the fixture's handlers collect with a frame prefix, and the harness's
 * trace, which also shows the component hooks.
 */
#include "engine/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/headless/harness.h"
#include "engine/singleton.h"

namespace engine {
namespace {

using headless::Harness;
using Lines = std::vector<std::string>;

// Lives in the "UI" scene, so that instance() tells from outside whether that scene's objects are
// awake or already gone.
struct UIManager : Singleton<UIManager> {
    static constexpr const char* kTypeName = "UIManager";
};
struct Marker : Component {
    static constexpr const char* kTypeName = "Marker";
};

// Scenes "main", "UI", "CI", "Game", each with one object named after it.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        for (const char* name : {"main", "UI", "CI", "Game"}) {
            // The loader keeps its own std::string, which also makes the comparison with "UI"
            // below compare text; between two const char pointers it would compare addresses.
            h.scenes().RegisterScene(name, [name = std::string(name)](World& w, Scene& s) {
                Object* o = w.CreateObjectIn(s, name);
                if (name == "UI") {
                    o->AddComponent<UIManager>();
                } else {
                    o->AddComponent<Marker>();
                }
            });
        }
        h.scenes().sceneLoaded.Add([this](Scene& s, LoadSceneMode) { events.push_back(At() + "loaded " + s.name()); });
        h.scenes().sceneUnloaded.Add([this](Scene& s) { events.push_back(At() + "unloaded " + s.name()); });
        h.scenes().sceneLoadFailed.Add([this](const std::string& n) { events.push_back(At() + "load failed " + n); });
        h.scenes().sceneUnloadFailed.Add(
            [this](const std::string& n) { events.push_back(At() + "unload failed " + n); });
    }
    // Evaluated when a notification arrives, so the prefix is the frame of delivery and not that
    // of the request.
    std::string At() { return std::to_string(h.engine().currentFrame()) + ":"; }

    Harness h;
    Lines events;
};

TEST_F(SceneTest, TheMainSceneWakesThenNotifiesBeforeTheFirstStart) {
    // There is no previous scene at the first activation, so from can be null and is written as
    // "none".
    h.engine().scenes().activeSceneChanged().Add([this](Scene* from, Scene* to) {
        events.push_back(std::string("active ") + (from ? from->name() : "none") + "->" + to->name());
    });
    ASSERT_NE(h.scenes().LoadMainScene("main"), nullptr);
    h.Step();
    // The loaded notification comes before the change of active scene, and the Step that follows
    // adds no further event.
    EXPECT_EQ(events, (Lines{"0:loaded main", "active none->main"}));
    EXPECT_EQ(h.TraceLines("main'"),
              (Lines{"0 idle Awake Marker 'main'", "0 idle OnEnable Marker 'main'", "0 idle sceneLoaded 'main'",
                     "1 start Start Marker 'main'", "1 update Update Marker 'main'"}));
}

TEST_F(SceneTest, ASubSceneLoadsInTheScenePhaseOfTheNextFrameAfterEveryUpdate) {
    h.scenes().LoadMainScene("main");
    bool instance_seen = false;
    h.scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
        if (s.name() == "UI") instance_seen = UIManager::instance() != nullptr;
    });
    // This step takes the main scene through its Start and moves the engine to frame 1, so the
    // request below is traced in frame 1 and served in frame 2.
    h.Step();
    h.ClearTrace();
    const AsyncOp op = h.scenes().LoadSceneAsync("UI");
    EXPECT_FALSE(op.isDone());
    h.Step();
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(instance_seen);
    // The scene phase runs after update, which is why UIManager wakes in frame 2 without a Start
    // or Update line of its own there.
    EXPECT_EQ(h.TraceLines(),
              (Lines{"1 idle loadRequested 'UI'", "2 update Update Marker 'main'", "2 scenes Awake UIManager 'UI'",
                     "2 scenes OnEnable UIManager 'UI'", "2 scenes sceneLoaded 'UI'"}));
    // The new scene first starts and updates the frame after its notification.
    h.ClearTrace();
    h.Step();
    EXPECT_EQ(h.TraceLines("'UI'"), (Lines{"3 start Start UIManager 'UI'", "3 update Update UIManager 'UI'"}));
}

// One row of the table: batch is requested within a single frame, script matters to the Scripted
// order alone, and expected holds "frame:name" strings in order of arrival.
struct OrderCase {
    const char* name;
    SceneManager::CompletionOrder order;
    std::vector<std::string> script;
    std::vector<std::string> batch;
    Lines expected;
};

TEST(SceneBatches, CompletionOrderTimesBatchSize) {
    using O = SceneManager::CompletionOrder;
    // In the scripted row the script lists CI and Game, so these two complete first and in that
    // order; UI is not listed and follows them, though it was requested first.
    const std::vector<OrderCase> cases = {
        {"fifo pair", O::Fifo, {}, {"UI", "CI"}, {"1:UI", "1:CI"}},
        {"reversed pair", O::Reversed, {}, {"UI", "CI"}, {"1:CI", "1:UI"}},
        {"fifo one", O::Fifo, {}, {"Game"}, {"1:Game"}},
        {"reversed three", O::Reversed, {}, {"UI", "CI", "Game"}, {"1:Game", "1:CI", "1:UI"}},
        {"scripted", O::Scripted, {"CI", "Game"}, {"UI", "CI", "Game"}, {"1:CI", "1:Game", "1:UI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness for each row restarts the frame count, so each expected line can begin
        // with "1:".
        Harness h;
        for (const char* n : {"main", "UI", "CI", "Game"}) h.scenes().RegisterScene(n, [](World&, Scene&) {});
        h.scenes().LoadMainScene("main");
        h.scenes().SetCompletionOrder(c.order, c.script);
        Lines got;
        // Added after the main scene has loaded, so "main" does not appear in the result.
        h.scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
            got.push_back(std::to_string(h.engine().currentFrame()) + ":" + s.name());
        });
        for (const auto& n : c.batch) h.scenes().LoadSceneAsync(n);
        // The second step should add nothing; a scene that came late or twice would show up with
        // the prefix "2:".
        h.Step(2);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(SceneTest, PerNameLatencyDelaysCompletion) {
    h.scenes().LoadMainScene("main");
    // With a latency of 3, a request made in frame 0 completes in frame 3, while CI, left at the
    // default, completes in frame 1.
    h.scenes().SetLatency("UI", 3);
    h.scenes().LoadSceneAsync("UI");
    h.scenes().LoadSceneAsync("CI");
    // Drops the "0:loaded main" entry, which was recorded before the part under test.
    events.clear();
    h.Step(4);
    EXPECT_EQ(events, (Lines{"1:loaded CI", "3:loaded UI"}));
}

TEST_F(SceneTest, UnknownNamesFailAtTheNextScenePhaseAndNeverHang) {
    h.scenes().LoadMainScene("main");
    events.clear();
    ScopedLogCapture capture;
    const AsyncOp load = h.scenes().LoadSceneAsync("Nowhere");
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);  // at the request
    // CI is registered but has not been loaded, so there is no instance to unload and the
    // operation fails like the unknown name.
    const AsyncOp unload = h.scenes().UnloadSceneAsync("CI");
    EXPECT_FALSE(load.isDone());
    h.Step();
    EXPECT_TRUE(load.isDone());
    EXPECT_TRUE(load.failed());
    EXPECT_TRUE(unload.failed());
    EXPECT_EQ(events, (Lines{"1:load failed Nowhere", "1:unload failed CI"}));
}

TEST_F(SceneTest, RequestsFromInsideANotificationCompleteNextFrameAtTheEarliest) {
    h.scenes().LoadMainScene("main");
    // The intro cascade: inside CI's own loaded notification, unload CI and ask for Game.
    h.scenes().sceneLoaded.Add([&](Scene& s, LoadSceneMode) {
        // Game's own load reaches this handler too. Without the filter each load would request
        // another Game and the cascade would not end.
        if (s.name() != "CI") return;
        h.scenes().UnloadSceneAsync("CI");
        h.scenes().LoadSceneAsync("Game");
    });
    h.scenes().LoadSceneAsync("UI");
    h.scenes().LoadSceneAsync("CI");
    events.clear();
    // Frame 1 loads both scenes, frame 2 serves the two nested requests, and frame 3 shows that
    // nothing is left over.
    h.Step(3);
    EXPECT_EQ(events, (Lines{"1:loaded UI", "1:loaded CI", "2:unloaded CI", "2:loaded Game"}));
    std::vector<std::string> names;
    for (Scene* s : h.scenes().loadedScenes()) names.push_back(s->name());
    EXPECT_EQ(names, (std::vector<std::string>{"main", "UI", "Game"}));
}

TEST_F(SceneTest, UnloadingRunsHooksBeforeTheNotificationAndFreesAtFrameEnd) {
    h.scenes().LoadMainScene("main");
    h.scenes().LoadSceneAsync("CI");
    h.Step();
    // A Ref tests false once its object is destroyed, so the handler below can check it without
    // touching a dead object.
    Ref<Object> ci_root(h.world().Find("CI"));
    ASSERT_TRUE(ci_root);
    h.scenes().sceneUnloaded.Add([&](Scene& s) {
        EXPECT_EQ(s.name(), "CI");
        EXPECT_FALSE(ci_root);  // out of every query before the notification
        EXPECT_EQ(h.scenes().GetSceneByName("CI"), nullptr);
    });
    h.ClearTrace();
    h.scenes().UnloadSceneAsync("CI");
    h.Step();
    // CI was loaded in frame 1 and is therefore due its first Start and Update in frame 2. Both
    // still run, because the unload waits for the scene phase of that frame.
    EXPECT_EQ(h.TraceLines("CI'"), (Lines{"1 idle unloadRequested 'CI'", "2 start Start Marker 'CI'",
                                          "2 update Update Marker 'CI'", "2 scenes OnDisable Marker 'CI'",
                                          "2 scenes OnDestroy Marker 'CI'", "2 scenes sceneUnloaded 'CI'"}));
}

TEST_F(SceneTest, TwoInstancesOfANameAndUnloadByNameTakesTheFirst) {
    h.scenes().LoadMainScene("main");
    h.scenes().LoadSceneAsync("CI");
    h.scenes().LoadSceneAsync("CI");
    h.Step();
    auto loaded = h.scenes().loadedScenes();
    ASSERT_EQ(loaded.size(), 3u);
    // Index 0 is main and 1 and 2 are the CI instances in load order. The id identifies the second
    // one after the list has shifted.
    const uint64_t second_id = loaded[2]->id();
    h.scenes().UnloadSceneAsync("CI");
    h.Step();
    loaded = h.scenes().loadedScenes();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1]->id(), second_id);
}

TEST_F(SceneTest, SingleModeUnloadsAllButThePersistentSceneThenLoads) {
    Scene* main = h.scenes().LoadMainScene("main");
    // Must be set before the Single request, since it is what keeps main out of the unloads
    // expected below.
    main->SetPersistent(true);
    h.scenes().LoadSceneAsync("UI");
    h.scenes().LoadSceneAsync("CI");
    h.Step();
    events.clear();
    h.scenes().LoadSceneAsync("Game", LoadSceneMode::Single);
    h.Step();
    // Both unloads, in load order, come before the new load, and all three fall in the same scene
    // phase.
    EXPECT_EQ(events, (Lines{"2:unloaded UI", "2:unloaded CI", "2:loaded Game"}));
    EXPECT_EQ(h.scenes().activeScene()->name(), "Game");
    // The singleton went away with the UI scene that owned it.
    EXPECT_EQ(UIManager::instance(), nullptr);
}

}  // namespace
}  // namespace engine
