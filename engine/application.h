#pragma once

#include <string_view>

#include "engine/base/event.h"

namespace engine {

enum class QuitSource { WindowClose, Signal, Api, FrameLimit };
std::string_view QuitSourceName(QuitSource source);

// Application state and the quit request. A quit asked for in a frame acts at that frame's end:
// OnApplicationQuit once to every active, enabled component, then the scenes are torn down.
// Requests after the first are ignored. SIGINT and SIGTERM only set a flag that the pump reads.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();

    // The quit question's confirm, the exit ad: ends the program at the end of this frame.
    void Quit() { RequestQuit(QuitSource::Api); }
    void RequestQuit(QuitSource source);
    bool quitRequested() const { return quit_requested_; }
    QuitSource quitSource() const { return quit_source_; }
    bool quitDone() const { return quit_done_; }

    // The screen never dims while the game runs (the desktop back end always keeps it on).
    void SetScreenNeverSleeps(bool never) { screen_never_sleeps_ = never; }
    bool screenNeverSleeps() const { return screen_never_sleeps_; }

    bool isPaused() const { return paused_; }
    bool isFocused() const { return focused_; }

    // Raised once the quit handlers have run, before teardown.
    Event<> quitting;

    // SIGINT and SIGTERM set an atomic flag; the pump turns it into a quit request.
    static void InstallSignalHandlers();
    static void RestoreSignalHandlers();
    static bool TakeSignalQuit();
    // For tests: what the handler does.
    static void RaiseSignalFlag();

    // Engine side.
    void SetPaused(bool paused) { paused_ = paused; }
    void SetFocused(bool focused) { focused_ = focused; }
    void MarkQuitDone() { quit_done_ = true; }

private:
    bool quit_requested_ = false;
    QuitSource quit_source_ = QuitSource::Api;
    bool quit_done_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool screen_never_sleeps_ = true;
};

}  // namespace engine
