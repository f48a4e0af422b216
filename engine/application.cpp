/*
 * Keeps the current application, its quit request and the flag that carries a signal to normal
 * code. The handler does nothing but store to an atomic; TakeSignalQuit collects it later, outside
 * the handler, where RequestQuit can build strings and log.
 */
#include "engine/application.h"

#include <atomic>
#include <csignal>
#include <string>

#include "engine/base/log.h"

namespace engine {

namespace {
Application* g_current = nullptr;
std::atomic<bool> g_signal_quit{false};
// A handler may interrupt any instruction, so an atomic built on a lock could deadlock there.
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnQuitSignal(int) { g_signal_quit.store(true); }
}  // namespace

std::string_view QuitSourceName(QuitSource source) {
    switch (source) {
        case QuitSource::WindowClose: return "window close";
        case QuitSource::Signal: return "signal";
        case QuitSource::Api: return "api";
        case QuitSource::FrameLimit: return "frame limit";
    }
    return "?";
}

Application::Application() { g_current = this; }
Application::~Application() {
    // A newer application may have taken over the pointer, which must then stay.
    if (g_current == this) g_current = nullptr;
}
Application* Application::Current() { return g_current; }

void Application::RequestQuit(QuitSource source) {
    if (quit_requested_ || quit_done_) {
        Log::Debug("app", "quit already requested; " + std::string(QuitSourceName(source)) + " ignored");
        return;
    }
    quit_requested_ = true;
    quit_source_ = source;
    Log::Info("app", "quit requested by " + std::string(QuitSourceName(source)));
}

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

void Application::RestoreSignalHandlers() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

// Reading and clearing in one step keeps a signal that arrives in between from being lost.
bool Application::TakeSignalQuit() { return g_signal_quit.exchange(false); }
void Application::RaiseSignalFlag() { g_signal_quit.store(true); }

}  // namespace engine
