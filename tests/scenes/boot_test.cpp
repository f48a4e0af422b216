/*
 * Boots the application's scenes on a headless engine and checks which start-up steps run, in
 * which frame and in what order. The fixture installs a trace sink that stores every line with the
 * frame it was emitted in. Each test registers its scenes on the loader, calls Boot to load the
 * main scene and step some frames, then queries the collected lines by exact text. One test covers
 * the full boot; the other two swap in a scene holding only an empty object and check how start-up
 * copes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/engine_scene_loader.h"
#include "core/base/scene_manager.h"
#include "core/base/trace.h"
#include "core/scene/ci/ci_scene_builder.h"
#include "core/scene/main/main_scene_builder.h"
#include "engine/base/log.h"
#include "engine/headless/harness.h"
#include "scenes/app_scenes.h"
#include "scenes/game/game_scene_builder.h"

namespace Client::Scene {
namespace {

// The program's boot on the headless engine, with the application's trace lines collected per frame.
class BootTest : public ::testing::Test {
protected:
    // The sink captures this and writes into lines, so it is set in the constructor body, once all
    // members exist.
    BootTest() : loader(harness.scenes()) {
        harness.ClearTrace();
        Base::Trace::SetSink([this](std::string_view line) {
            lines.push_back(Line{harness.engine().currentFrame(), std::string(line)});
        });
    }
    // The sink outlives the fixture unless it is removed. The destructor body runs before the
    // members are destroyed, so no trace line can reach a dead lines vector.
    ~BootTest() override { Base::Trace::SetSink(nullptr); }

    struct Line {
        uint64_t frame;
        std::string text;
    };

    // A failed ASSERT returns from this helper only: the frames are not stepped, but the calling
    // test carries on and fails on its own checks.
    void Boot(int frames) {
        ASSERT_NE(harness.scenes().LoadMainScene(kMainSceneName), nullptr);
        harness.Step(frames);
    }
    std::vector<uint64_t> FramesOf(const std::string& text) const {
        std::vector<uint64_t> out;
        for (const Line& l : lines)
            if (l.text == text) out.push_back(l.frame);
        return out;
    }
    // Frame of the earliest match, or 0 when the line never came. Callers that need the line to
    // exist must therefore check for a value above 0.
    uint64_t First(const std::string& text) const {
        auto f = FramesOf(text);
        return f.empty() ? 0 : f.front();
    }
    // Position of the first match, or lines.size() when there is none, so a missing line sorts
    // after every line present.
    size_t IndexOf(const std::string& text) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return i;
        return lines.size();
    }

    // Declared before loader because members are built in declaration order and loader is
    // constructed from harness.scenes().
    engine::headless::Harness harness{MakeConfig()};
    static engine::headless::Harness::Config MakeConfig() {
        engine::headless::Harness::Config config;
        config.trace_updates = false;
        return config;
    }
    Base::EngineSceneLoader loader;
    std::vector<Line> lines;
};

TEST_F(BootTest, IntroCascadeAndGameTicks) {
    RegisterAppScenes(loader);
    Boot(30);

    // Start-up runs in the first frame, then the intro is entered and requests its sub-scenes.
    const uint64_t start = First("MainManager.Start");
    ASSERT_GT(start, 0u);
    EXPECT_LT(IndexOf("start-up done"), IndexOf("main enter CI"));
    EXPECT_EQ(First("main enter CI"), start);
    EXPECT_EQ(First("scene load UI,CI"), start);

    // One loaded event; the whole cascade runs inside it, in this order.
    const uint64_t loaded = First("scene loaded CI");
    EXPECT_EQ(FramesOf("CIState loaded event (CI)").size(), 1u);
    const std::vector<std::string> cascade = {"CIState loaded event (CI)", "UIManager.Init", "CIManager.Init",
                                              "CI enter Ready", "CI enter Play", "main leave CI",
                                              "CIManager.UnInit", "main enter Game", "scene unload CI"};
    size_t previous = 0;
    for (const auto& step : cascade) {
        const size_t at = IndexOf(step);
        // Rules out the not-found index, which would otherwise read past the end of lines just
        // below.
        ASSERT_LT(at, lines.size()) << step;
        EXPECT_EQ(lines[at].frame, loaded) << step;
        EXPECT_GE(at, previous) << step;
        previous = at;
    }

    // "CI" is gone before "Game" is requested, at least a frame later.
    const uint64_t unloaded = First("scene unloaded CI");
    const uint64_t game_requested = First("scene load Game");
    EXPECT_GT(unloaded, loaded);
    EXPECT_GT(game_requested, unloaded);

    // The game starts once and ticks from the next frame on, the screens after it in every frame.
    const auto inits = FramesOf("GameManager.Init");
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_GT(inits[0], game_requested);
    const auto game_ticks = FramesOf("GameManager.MoveFrame");
    const auto screen_ticks = FramesOf("UIManager.MoveFrame");
    ASSERT_FALSE(game_ticks.empty());
    EXPECT_EQ(game_ticks.front(), inits[0] + 1);
    EXPECT_EQ(game_ticks.back(), harness.frame());
    // Together with the first and last tick this shows no frame was skipped or ticked twice: with
    // Init in frame 8 and the harness at frame 30, ticks 9 to 30 make 22.
    EXPECT_EQ(game_ticks.size(), harness.frame() - inits[0]);
    EXPECT_EQ(screen_ticks, game_ticks);
    // Within each frame the screens tick after the game.
    uint64_t game_frame = 0;
    // game_frame holds the latest game tick seen so far. A screen tick logged ahead of its frame's
    // game tick would be compared with an older frame and fail.
    for (const Line& l : lines) {
        if (l.text == "GameManager.MoveFrame") game_frame = l.frame;
        if (l.text == "UIManager.MoveFrame") {
            EXPECT_EQ(game_frame, l.frame);
        }
    }
    // The intro never ticks the screens: its loaded state is left inside the loaded event.
    EXPECT_LT(IndexOf("UIManager.MoveFrame"), lines.size());
    EXPECT_GT(First("UIManager.MoveFrame"), inits[0]);
    EXPECT_EQ(First("Game enter Title"), inits[0] + 1);

    // A later batch does not start the game again.
    harness.scenes().RegisterScene("Extra", [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, "x"); });
    Base::SceneManager::instance()->LoadSubScene({"Extra"});
    harness.Step(3);
    EXPECT_EQ(FramesOf("GameManager.Init").size(), 1u);
    EXPECT_TRUE(Base::SceneManager::instance()->IsLoadedSubSceneByName("UI"));
    EXPECT_FALSE(Base::SceneManager::instance()->IsLoadedSubSceneByName("CI"));
}

TEST_F(BootTest, MissingScreenRootIsLoggedAndTheGameStillStarts) {
    engine::ScopedLogCapture capture;
    Main::MainSceneBuilder::Register(loader, Main::MainSceneValues{.scene_name = kMainSceneName});
    // The scene loads normally but offers no screen root, so the boot cascade still runs on to the
    // game while the screens never tick.
    loader.RegisterScene("UI", [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, "empty"); });
    CI::CISceneBuilder::Register(loader);
    Game::GameSceneBuilder::Register(loader);
    Boot(12);
    EXPECT_TRUE(capture.sink().Contains("no screen root"));
    EXPECT_EQ(FramesOf("GameManager.Init").size(), 1u);
    EXPECT_FALSE(FramesOf("GameManager.MoveFrame").empty());
    EXPECT_TRUE(FramesOf("UIManager.MoveFrame").empty());
}

TEST_F(BootTest, MissingGameManagerRetriesOnTheNextLoadedEvent) {
    engine::ScopedLogCapture capture;
    Main::MainSceneBuilder::Register(loader, Main::MainSceneValues{.scene_name = kMainSceneName});
    loader.RegisterScene("UI", [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, "empty"); });
    CI::CISceneBuilder::Register(loader);
    loader.RegisterScene("Game", [](engine::World& w, engine::Scene& s) { w.CreateObjectIn(s, "empty"); });
    // The same game builder under a second scene name. It is registered up front but stays
    // unloaded until the test requests it, after the first attempt has failed.
    Game::GameSceneValues game2;
    game2.scene_name = "Game2";
    Game::GameSceneBuilder::Register(loader, game2);
    Boot(12);
    EXPECT_TRUE(capture.sink().Contains("without a GameManager"));
    // The failed attempt must leave the game unstarted, so that the loaded event of "Game2" can
    // start it exactly once.
    EXPECT_TRUE(FramesOf("GameManager.Init").empty());
    Base::SceneManager::instance()->LoadSubScene({"Game2"});
    harness.Step(3);
    EXPECT_EQ(FramesOf("GameManager.Init").size(), 1u);
    EXPECT_FALSE(FramesOf("GameManager.MoveFrame").empty());
}

}  // namespace
}  // namespace Client::Scene
