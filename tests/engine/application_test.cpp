/*
 * Runs a complete engine through the headless harness and checks how it quits, pauses and passes
 * on focus changes. Each test registers a scene builder, loads the scene, makes requests between
 * frames and steps the harness so that they are carried out. Results are read from the harness
 * trace, from a log that the components fill, or from preferences saved to disk. Components keep
 * raw pointers to such test locals, so those locals have to outlive the harness.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/preferences.h"

namespace engine {
namespace {

using headless::Harness;
using Lines = std::vector<std::string>;

// Saves the preferences when the application quits, as the main manager does.
struct Saver : Component {
    static constexpr const char* kTypeName = "Saver";
    Preferences* prefs = nullptr;
    // Written to the preferences on quit, so the saved file also tells how often the handler ran.
    int quits = 0;
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void OnApplicationQuit() override {
        ++quits;
        prefs->SetInt("quits", quits);
        prefs->Save();
    }
};

// One way to ask for a quit. `request` runs between two frames, after the scene's first frame has
// been traced.
struct QuitCase {
    const char* name;
    std::function<void(Harness&)> request;
};

TEST(Quit, EverySourceRunsTheQuitHandlersOnceThenTearsDown) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("spider_quit_" + std::to_string(::getpid()));
    const std::vector<QuitCase> cases = {
        {"window close", [](Harness& h) { h.Quit(QuitSource::WindowClose); }},
        {"SIGTERM",
         [](Harness&) {
             Application::InstallSignalHandlers();
             // `raise` returns only after the handler has run, so the request is already in place
             // when the next step begins. Signal handlers belong to the whole process, hence the
             // return to the defaults straight afterwards.
             std::raise(SIGTERM);
             std::signal(SIGTERM, SIG_DFL);
             std::signal(SIGINT, SIG_DFL);
         }},
        {"api", [](Harness& h) { h.application().Quit(); }},
        {"second request ignored",
         [](Harness& h) {
             h.Quit(QuitSource::WindowClose);
             h.Quit(QuitSource::WindowClose);
             h.application().Quit();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Preferences prefs(dir / "prefs.json");
        // Declared after `prefs`, so it is destroyed first and the component never holds a
        // dangling pointer to the preferences.
        Harness h;
        Saver* saver = nullptr;
        h.scenes().RegisterScene("main", [&](World& w, Scene& s) {
            saver = w.CreateObjectIn(s, "main")->AddComponent<Saver>();
            saver->prefs = &prefs;
        });
        h.scenes().LoadMainScene("main");
        h.Step();
        // Drops the lines of frame 1, leaving only those of frame 2, which all begin with "2".
        h.ClearTrace();
        c.request(h);
        h.Step();
        // The frame with the request runs fully; the quit acts at its end.
        EXPECT_TRUE(h.application().quitDone());
        EXPECT_EQ(h.TraceLines("'main'"), (Lines{"2 update Update Saver 'main'", "2 end OnApplicationQuit Saver 'main'",
                                                 "2 end OnDisable Saver 'main'", "2 end OnDestroy Saver 'main'"}));
        // A copy, so its size can be compared with the trace after the further steps.
        const auto lines = h.TraceLines();
        EXPECT_EQ(lines.back(), "2 end quit done");
        h.Quit(QuitSource::WindowClose);
        h.Step(2);  // nothing runs after the quit
        EXPECT_EQ(h.TraceLines().size(), lines.size());
        // A second object reads the file again. The value 1 shows both that the save reached the
        // disk and that the handler ran once.
        Preferences reloaded(dir / "prefs.json");
        EXPECT_EQ(reloaded.GetInt("quits"), 1);
    }
    std::filesystem::remove_all(dir);
}

TEST(Quit, RunReturnsZeroAfterTheFrameLimitAndWhilePausedStillQuits) {
    Harness h;
    h.scenes().RegisterScene("main", [](World&, Scene&) {});
    h.scenes().LoadMainScene("main");
    EXPECT_EQ(h.engine().Run(5), 0);
    EXPECT_EQ(h.frame(), 5u);

    Harness paused;
    paused.scenes().RegisterScene("main", [](World&, Scene&) {});
    paused.scenes().LoadMainScene("main");
    paused.Pause(true);
    paused.Step();
    // The one step before this accounts for frame 1. The count is still 1 after `Run`, which has
    // no frame limit here and returns because of the quit.
    paused.Quit();
    // Paused: Run only pumps, and the quit is still carried out.
    EXPECT_EQ(paused.engine().Run(), 0);
    EXPECT_EQ(paused.frame(), 1u);
    EXPECT_TRUE(paused.application().quitDone());
}

struct Listener : Component {
    static constexpr const char* kTypeName = "Listener";
    Lines* log = nullptr;

protected:
    void OnApplicationPause(bool paused) override { log->push_back(object().name() + (paused ? " pause" : " resume")); }
    void OnApplicationFocus(bool focused) override { log->push_back(object().name() + (focused ? " focus" : " blur")); }
};

TEST(Lifecycle, PauseAndFocusGoToActiveEnabledComponentsInLoadOrderThenPreOrder) {
    Harness h;
    Lines log;
    h.scenes().RegisterScene("main", [&](World& w, Scene& s) {
        Object* root = w.CreateObjectIn(s, "root");
        // The child gets its listener before the root does, yet "root" is expected first: the
        // order follows the hierarchy, not the order in which components were added.
        w.CreateObject("child", root)->AddComponent<Listener>()->log = &log;
        root->AddComponent<Listener>()->log = &log;
        Object* off = w.CreateObjectIn(s, "off");
        off->AddComponent<Listener>()->log = &log;
        off->SetActive(false);
        // `log` stays null here, since a disabled component must receive neither callback.
        w.CreateObjectIn(s, "disabled")->AddComponent<Listener>()->SetEnabled(false);
    });
    h.scenes().RegisterScene(
        "sub", [&](World& w, Scene& s) { w.CreateObjectIn(s, "sub")->AddComponent<Listener>()->log = &log; });
    h.scenes().LoadMainScene("main");
    h.scenes().LoadSceneAsync("sub");
    h.Step();
    h.Pause(true);
    h.Pause(true);  // unchanged: no second broadcast
    h.Focus(false);
    h.Step();
    EXPECT_EQ(log, (Lines{"root pause", "child pause", "sub pause", "root blur", "child blur", "sub blur"}));
    EXPECT_TRUE(h.application().isPaused());
    log.clear();
    h.Pause(false);
    h.Step();
    EXPECT_EQ(log, (Lines{"root resume", "child resume", "sub resume"}));
}

}  // namespace
}  // namespace engine
