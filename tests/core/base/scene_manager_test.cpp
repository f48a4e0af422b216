/*
 * Drives SceneManager through a scripted loader and an engine world, and checks which sub-scene
 * events come out, in which frame, and what is loaded at the end. Requests to the manager become
 * pending operations in the loader. Step then runs whole frames, and in their scene phase the
 * operations complete and the manager's events reach the fixture's log. Log entries carry the
 * frame number, so the expectations pin timing as well as order. Each table row runs on a new
 * fixture, so its frame numbers start over.
 */
#include "core/base/scene_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/core/base/scripted_scene_loader.h"

namespace Client::Base {
namespace {

using testing::ScriptedSceneLoader;
using Names = std::vector<std::string>;

// Members are public because the table scripts are lambdas outside the class that reach into the
// fixture they are given.
class SceneManagerTest : public ::testing::Test {
public:
    SceneManagerTest() : loader(world) {
        // The manager lives in the main scene, so instance() can be read only after LoadMain has
        // built that scene.
        loader.RegisterScene("main", [](engine::World& w, engine::Scene& s) {
            w.CreateObjectIn(s, "SceneManager")->AddComponent<SceneManager>();
        });
        // Names outside this list and "main", such as "Nope", have no builder, which is how the
        // tests provoke a failed load.
        for (const char* name : {"UI", "CI", "Game"}) {
            loader.RegisterScene(name, [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, s.name()); });
        }
        loader.LoadMain("main");
        manager = SceneManager::instance();
        manager->onLoadedSubScene.Add([this](const std::string& n) { Record("loaded:" + n); });
        manager->onUnloadedSubScene.Add([this](const std::string& n) { Record("unloaded:" + n); });
    }

    void Record(const std::string& what) { events.push_back("f" + std::to_string(world.time().frameCount()) + " " + what); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) testing::StepFrame(world, loader);
    }
    Names Loaded() const {
        Names out;
        for (int i = 0; i < manager->GetCountOfSubScene(); ++i) out.push_back(manager->GetSubSceneNameByIndex(i));
        return out;
    }
    // Loads and waits for the batch event, then forgets the events.
    void Preload(const Names& names) {
        manager->ChangeSubScene(names);
        // Three frames cover a change that must unload first: unload in the first, new request in
        // the second, load in the third. After one Preload on a new fixture the frame count is 3,
        // so a script's first event can come at f4.
        Step(3);
        events.clear();
    }

    // Declared before the loader, which keeps a reference to it from construction.
    engine::World world;
    ScriptedSceneLoader loader;
    SceneManager* manager = nullptr;
    Names events;
};

struct SceneCase {
    const char* name;
    std::function<void(SceneManagerTest&)> script;
    Names events;  // "f<frame> loaded:<name>" / "unloaded:<name>"
    Names loaded;  // sub-scenes in load order at the end
};

TEST_F(SceneManagerTest, MainSceneIsReportedAtStart) {
    EXPECT_EQ(manager->currMainSceneName(), "main");
    EXPECT_EQ(manager->GetCountOfSubScene(), 0);
}

TEST(SceneManagerTable, Batches) {
    const SceneCase cases[] = {
        {"two loads start inside the call; one event",
         [](SceneManagerTest& t) {
             // Both operations are queued in frame 0 with latency 1, so both are due in frame 1.
             // They complete in request order, and the single event names CI, the last to finish.
             t.manager->ChangeSubScene({"UI", "CI"});
             EXPECT_TRUE(t.loader.IsPendingLoad("UI"));
             EXPECT_TRUE(t.loader.IsPendingLoad("CI"));
             t.Step(3);
         },
         {"f1 loaded:CI"}, {"UI", "CI"}},
        {"out-of-order completions: one event, the last name",
         [](SceneManagerTest& t) {
             t.loader.SetCompletionScript({"CI", "UI"});
             t.manager->ChangeSubScene({"UI", "CI"});
             t.Step(3);
         },
         {"f1 loaded:UI"}, {"CI", "UI"}},
        {"different latencies: the event waits for the slowest",
         [](SceneManagerTest& t) {
             // UI is due in frame 3 and CI in frame 1. CI therefore comes first in the loaded
             // list, although UI was requested first.
             t.loader.SetLatency("UI", 3);
             t.manager->ChangeSubScene({"UI", "CI"});
             t.Step(4);
         },
         {"f3 loaded:UI"}, {"CI", "UI"}},
        {"locked UI survives; Game requested after CI is gone",
         [](SceneManagerTest& t) {
             t.Preload({"UI", "CI"});
             t.manager->LockSubSceneByName("UI");
             // Requested in frame 3, so CI goes in frame 4. Game arrives in frame 6, which with
             // latency 1 means its load was requested in frame 5, one frame after the unload was
             // reported.
             t.manager->ChangeSubScene({"Game"});
             EXPECT_TRUE(t.loader.IsPendingUnload("CI"));
             EXPECT_FALSE(t.loader.IsPendingLoad("Game"));
             t.Step(4);
         },
         {"f4 unloaded:CI", "f6 loaded:Game"}, {"UI", "Game"}},
        {"an unlocked loaded name is unloaded, then loaded again",
         [](SceneManagerTest& t) {
             t.Preload({"CI"});
             t.manager->ChangeSubScene({"CI"});
             t.Step(4);
         },
         {"f4 unloaded:CI", "f6 loaded:CI"}, {"CI"}},
        {"empty lists do nothing",
         [](SceneManagerTest& t) {
             t.manager->ChangeSubScene({});
             t.manager->LoadSubScene({});
             t.manager->UnloadSubScene({});
             t.manager->UnloadSubSceneAll();
             EXPECT_TRUE(t.loader.pending().empty());
             t.Step(2);
         },
         {}, {}},
        {"a stray load outside a batch updates the list and reports",
         [](SceneManagerTest& t) {
             // Goes straight to the loader, so the manager learns of the scene only from the
             // loader's notification.
             t.loader.LoadAdditive("Game");
             t.Step(2);
         },
         {"f1 loaded:Game"}, {"Game"}},
        {"unknown name: dropped from the batch, the rest goes on",
         [](SceneManagerTest& t) {
             // Both names are due in frame 1. Nope fails first and UI finishes the batch, so the
             // event carries UI.
             t.manager->ChangeSubScene({"Nope", "UI"});
             t.Step(2);
             EXPECT_TRUE(t.manager->loadingSubSceneList().empty());
         },
         {"f1 loaded:UI"}, {"UI"}},
        {"unknown name last: dropped, the batch still completes",
         [](SceneManagerTest& t) {
             // Here the failure is the last completion, so the event names Nope even though only
             // UI is loaded. A loaded event marks the end of a batch and is no proof that the
             // named scene exists.
             t.manager->ChangeSubScene({"UI", "Nope"});
             t.Step(2);
             EXPECT_TRUE(t.manager->loadingSubSceneList().empty());
         },
         {"f1 loaded:Nope"}, {"UI"}},
        {"unknown name completing last by latency: the batch completes",
         [](SceneManagerTest& t) {
             t.loader.SetLatency("Nope", 2);
             t.manager->ChangeSubScene({"Nope", "UI"});
             t.Step(3);
         },
         {"f2 loaded:Nope"}, {"UI"}},
        {"unknown name alone: the batch completes with no scene",
         [](SceneManagerTest& t) {
             t.manager->ChangeSubScene({"Nope"});
             t.Step(2);
             EXPECT_TRUE(t.manager->loadingSubSceneList().empty());
         },
         {"f1 loaded:Nope"}, {}},
        {"unload of an absent name counts as gone; a change goes on",
         [](SceneManagerTest& t) {
             t.Preload({"CI"});
             // The loader reports a failed unload in frame 4, and the manager passes it on as an
             // unloaded event. The later change must not be held up by it: CI goes in frame 5 and
             // Game arrives in frame 7.
             t.manager->UnloadSubScene({"Nope"});
             t.Step(1);
             t.manager->ChangeSubScene({"Game"});
             t.Step(4);
         },
         {"f4 unloaded:Nope", "f5 unloaded:CI", "f7 loaded:Game"}, {"Game"}},
    };
    for (const SceneCase& row : cases) {
        SCOPED_TRACE(row.name);
        engine::ScopedLogCapture capture;
        // A gtest fixture is abstract until TestBody is defined. The empty override lets the loop
        // create one as a local object, with a new world per row.
        struct Fixture : SceneManagerTest {
            void TestBody() override {}
        } t;
        row.script(t);
        EXPECT_EQ(t.events, row.events);
        EXPECT_EQ(t.Loaded(), row.loaded);
    }
}

TEST_F(SceneManagerTest, FailuresAreLoggedByName) {
    engine::ScopedLogCapture capture;
    manager->ChangeSubScene({"Nope"});
    manager->UnloadSubScene({"Gone"});
    Step(2);
    EXPECT_TRUE(capture.sink().Contains("'Nope'"));
    EXPECT_TRUE(capture.sink().Contains("'Gone'"));
}

TEST_F(SceneManagerTest, LocksAndIndexQueries) {
    // Locking twice and unlocking once leaves the name unlocked, so locks are a set of names and
    // not a counter.
    manager->LockSubSceneByName("UI");
    manager->LockSubSceneByName("UI");
    EXPECT_TRUE(manager->IsLockSubScene("UI"));
    manager->UnlockSubSceneByName("UI");
    EXPECT_FALSE(manager->IsLockSubScene("UI"));

    Preload({"UI", "CI"});
    EXPECT_EQ(manager->GetCountOfSubScene(), 2);
    EXPECT_TRUE(manager->IsLoadedSubSceneByName("CI"));
    EXPECT_FALSE(manager->IsLoadedSubSceneByName("Game"));
    EXPECT_EQ(manager->GetSubSceneNameByIndex(0), "UI");
    // With two sub-scenes the valid indexes are 0 and 1. Both sides of that range give an empty
    // string.
    EXPECT_EQ(manager->GetSubSceneNameByIndex(2), "");
    EXPECT_EQ(manager->GetSubSceneNameByIndex(-1), "");
}

TEST_F(SceneManagerTest, ActiveSceneByName) {
    engine::ScopedLogCapture capture;
    Preload({"UI"});
    EXPECT_TRUE(manager->ActiveSceneByName("UI"));
    EXPECT_EQ(manager->activedSceneName(), "UI");
    EXPECT_EQ(world.activeScene()->name(), "UI");
    // The call returns true for an unknown name as well, so the result does not show whether a
    // switch took place. The unchanged active scene and the log line do.
    EXPECT_TRUE(manager->ActiveSceneByName("Nope"));
    EXPECT_EQ(world.activeScene()->name(), "UI");
    EXPECT_TRUE(capture.sink().Contains("Nope"));
}

TEST_F(SceneManagerTest, ChangeMainSceneClearsLocksAndReplacesEverything) {
    loader.RegisterScene("other", [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, "x"); });
    Preload({"UI"});
    manager->LockSubSceneByName("UI");
    SceneManager* before = manager;
    // The locks and the previous name change inside the call, before the new scene loads. They
    // must be checked before Step, because the single-mode load then unloads "main" together with
    // this manager.
    before->ChangeMainScene("other");
    EXPECT_FALSE(before->IsLockSubScene("UI"));
    EXPECT_EQ(before->prevMainSceneName(), "main");
    Step(4);
    // The builder of "other" adds no SceneManager, so no instance is left once "main" is gone.
    EXPECT_EQ(SceneManager::instance(), nullptr);
}

}  // namespace
}  // namespace Client::Base
