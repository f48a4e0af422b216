/*
 * Drives the game frame by frame: Run repeats Step, or a reduced pass while the application is
 * paused, until the quit is done. Step takes the phases in a fixed order, from platform events
 * through world updates and scene work to output and clean-up. Pump turns platform events into
 * input, application state and broadcasts to the world. A quit request is only recorded when it
 * arrives and is carried out in the End phase. The current frame number and phase are shared state
 * that stamps each trace entry.
 */
#include "engine/engine.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"

namespace engine {

namespace {
// Points to the engine constructed last. A destructor clears it only if it still points to that
// engine, so an older one going away leaves a newer one registered.
Engine* g_engine = nullptr;
}

std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Idle: return "idle";
        case FramePhase::Pump: return "pump";
        case FramePhase::Time: return "time";
        case FramePhase::Start: return "start";
        case FramePhase::Update: return "update";
        case FramePhase::Routines: return "routines";
        case FramePhase::Scenes: return "scenes";
        case FramePhase::Output: return "output";
        case FramePhase::End: return "end";
    }
    return "?";
}

// Each factory sets the kind and just the fields Dispatch reads for that kind; the rest keep their
// defaults.
PlatformEvent PlatformEvent::Pointer(PointerEvent::Type type, Vector2 position) {
    PlatformEvent e;
    e.kind = Kind::Pointer;
    e.pointer.type = type;
    e.pointer.position = position;
    return e;
}
PlatformEvent PlatformEvent::BackKey() {
    PlatformEvent e;
    e.kind = Kind::Back;
    return e;
}
PlatformEvent PlatformEvent::Paused(bool paused) {
    PlatformEvent e;
    e.kind = Kind::Pause;
    e.flag = paused;
    return e;
}
PlatformEvent PlatformEvent::Focused(bool focused) {
    PlatformEvent e;
    e.kind = Kind::Focus;
    e.flag = focused;
    return e;
}
PlatformEvent PlatformEvent::QuitRequest(QuitSource source) {
    PlatformEvent e;
    e.kind = Kind::Quit;
    e.quit_source = source;
    return e;
}
PlatformEvent PlatformEvent::Size(int width, int height) {
    PlatformEvent e;
    e.kind = Kind::ScreenSize;
    e.width = width;
    e.height = height;
    return e;
}

Engine::Engine(std::unique_ptr<Platform> platform, EngineOptions options)
    : platform_(std::move(platform)), options_(options), scenes_(world_) {
    g_engine = this;
    world_.SetFailFast(options_.fail_fast);
    // At least 1 in each direction, so the stored size is never zero even if the platform reports
    // none at start.
    screen_width_ = std::max(platform_->initialWidth(), 1);
    screen_height_ = std::max(platform_->initialHeight(), 1);
    Log::SetFrameSource([this] { return current_frame_; });
}

Engine::~Engine() {
    // These callbacks capture this, so they are detached before the members are destroyed.
    Log::SetFrameSource(nullptr);
    world_.SetHookObserver(nullptr);
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

void Engine::SetOutputHook(OutputStage stage, std::function<void()> hook) {
    output_hooks_[static_cast<size_t>(stage)] = std::move(hook);
}

void Engine::SetTraceSink(std::function<void(const TraceEntry&)> sink) {
    trace_ = std::move(sink);
    // An empty sink detaches both observers, so hooks and scene changes no longer build text that
    // nobody reads.
    if (!trace_) {
        world_.SetHookObserver(nullptr);
        scenes_.SetObserver(nullptr);
        return;
    }
    world_.SetHookObserver([this](const Component& c, Hook hook) {
        if (hook == Hook::Update && !options_.trace_updates) return;
        Trace(std::string(HookName(hook)) + " " + c.typeName() + " '" + c.object().name() + "'");
    });
    scenes_.SetObserver([this](std::string_view what, std::string_view name) {
        Trace(std::string(what) + " '" + std::string(name) + "'");
    });
}

void Engine::Trace(std::string text) {
    if (trace_) trace_(TraceEntry{current_frame_, phase_, std::move(text)});
}

void Engine::EnterPhase(FramePhase phase) { phase_ = phase; }

void Engine::Pump() {
    events_.clear();
    platform_->PollEvents(events_);
    // A quit by signal joins the end of the queue as an ordinary event and takes the same path as
    // one from the platform.
    if (Application::TakeSignalQuit()) events_.push_back(PlatformEvent::QuitRequest(QuitSource::Signal));
    // Dispatch overwrites these on every size event, so the last one wins: 800x600 followed by
    // 1024x768 in one pump raises a single change to 1024x768.
    int new_width = 0;
    int new_height = 0;
    for (const PlatformEvent& e : events_) {
        // The guard is per event, so one throwing handler does not lose the events behind it. With
        // fail-fast the exception leaves Pump and the remaining events are not dispatched.
        try {
            Dispatch(e, new_width, new_height);
        } catch (const std::exception& ex) {
            Log::Error("engine", std::string("an input or lifecycle handler threw: ") + ex.what());
            if (world_.failFast()) throw;
        }
    }
    // Screen changes apply once a frame at most; a zero size keeps the last real one.
    if (new_width > 0 && new_height > 0 && (new_width != screen_width_ || new_height != screen_height_)) {
        // The new size is stored before listeners run. A report equal to the current size raises
        // nothing.
        screen_width_ = new_width;
        screen_height_ = new_height;
        Trace("screen " + std::to_string(new_width) + "x" + std::to_string(new_height));
        screenSizeChanged.Raise(new_width, new_height);
    } else if ((new_width != 0 || new_height != 0) && (new_width <= 0 || new_height <= 0)) {
        Log::Debug("engine", "zero screen size ignored; keeping the last one");
    }
}

void Engine::Dispatch(const PlatformEvent& e, int& new_width, int& new_height) {
    switch (e.kind) {
        case PlatformEvent::Kind::Pointer: input_.Feed(e.pointer); break;
        case PlatformEvent::Kind::Back: input_.FeedBack(); break;
        case PlatformEvent::Kind::Pause:
            // Repeated reports of the same state stop here, so components hear only real changes.
            // The state is updated and any press cancelled before the broadcast, so handlers see
            // the new situation.
            if (application_.isPaused() == e.flag) break;
            application_.SetPaused(e.flag);
            if (e.flag) input_.CancelPress();
            Trace(e.flag ? "pause" : "resume");
            world_.BroadcastPause(e.flag);
            break;
        case PlatformEvent::Kind::Focus:
            if (application_.isFocused() == e.flag) break;
            application_.SetFocused(e.flag);
            if (!e.flag) input_.CancelPress();
            Trace(e.flag ? "focus gained" : "focus lost");
            world_.BroadcastFocus(e.flag);
            break;
        case PlatformEvent::Kind::Quit:
            // Only the first request is traced, though later ones are still passed on.
            if (!application_.quitRequested())
                Trace("quit requested (" + std::string(QuitSourceName(e.quit_source)) + ")");
            application_.RequestQuit(e.quit_source);
            break;
        case PlatformEvent::Kind::ScreenSize:
            new_width = e.width;
            new_height = e.height;
            break;
    }
}

template <class F>
void Engine::Guarded(FramePhase phase, F&& fn) {
    // The phase is set before the work begins, so traces made inside carry it. Only exceptions
    // derived from std::exception are caught; without fail-fast, Step goes on to its next phase.
    EnterPhase(phase);
    try {
        fn();
    } catch (const std::exception& e) {
        // Hooks and routines catch their own; this is an event handler, a notification or an output hook.
        Log::Error("engine", std::string("exception in the ") + std::string(FramePhaseName(phase)) +
                                 " phase; the rest of the phase is skipped: " + e.what());
        if (world_.failFast()) throw;
    }
}

void Engine::Step() {
    if (application_.quitDone()) return;
    world_.time().BeginFrame();
    // Copied before any phase runs, because log lines and trace entries take their frame number
    // from this field.
    current_frame_ = world_.time().frameCount();
    Guarded(FramePhase::Pump, [this] {
        input_.BeginFrame();
        Pump();
    });
    // The delta is applied after the events are dispatched and before start, update and routines,
    // so those three work with the same advanced time.
    Guarded(FramePhase::Time, [this] { world_.time().Advance(platform_->FrameDelta()); });
    Guarded(FramePhase::Start, [this] { world_.RunStartPhase(); });
    Guarded(FramePhase::Update, [this] { world_.RunUpdatePhase(); });
    Guarded(FramePhase::Routines, [this] { world_.RunRoutinePhase(); });
    Guarded(FramePhase::Scenes, [this] { scenes_.RunPhase(); });
    Guarded(FramePhase::Output, [this] {
        // Hooks run in the numeric order of their stages, then the frame is presented. If one
        // throws, the later hooks and Present are skipped for this frame.
        for (auto& hook : output_hooks_) {
            if (hook) hook();
        }
        platform_->Present();
    });
    // A phase of its own, so clean-up and a pending quit still happen after an output error that
    // was logged and swallowed.
    Guarded(FramePhase::End, [this] {
        world_.FreeDestroyed();
        if (application_.quitRequested()) CarryOutQuit();
    });
    EnterPhase(FramePhase::Idle);
}

void Engine::CarryOutQuit() {
    if (application_.quitDone()) return;
    Trace("OnApplicationQuit broadcast");
    // Components and then quitting listeners are told while the world still exists; teardown
    // follows. The done mark comes last because it ends Run's loop and makes further Step calls
    // return at once.
    world_.BroadcastQuit();
    application_.quitting.Raise();
    Trace("teardown");
    world_.TearDown();
    application_.MarkQuitDone();
    Trace("quit done");
}

// Handles events and a possible quit without advancing time, updating the world or presenting. The
// frame number stays as it was, so traces made here carry that of the last full frame.
void Engine::PumpWhilePaused() {
    EnterPhase(FramePhase::Pump);
    input_.BeginFrame();
    Pump();
    if (application_.quitRequested()) {
        EnterPhase(FramePhase::End);
        world_.FreeDestroyed();
        CarryOutQuit();
    }
    EnterPhase(FramePhase::Idle);
}

int Engine::Run(uint64_t max_frames) {
    uint64_t frames = 0;
    while (!application_.quitDone()) {
        if (application_.isPaused()) {
            platform_->WaitForEvents();
            PumpWhilePaused();
            continue;
        }
        // A limit of 0 means none. With a limit of 3, the request is made when two frames are
        // complete, and the third Step carries it out in its End phase. Passes made while paused
        // do not count.
        if (max_frames > 0 && frames + 1 == max_frames) application_.RequestQuit(QuitSource::FrameLimit);
        Step();
        ++frames;
        if (!application_.quitDone()) platform_->Pace(world_.time().targetFrameRate());
    }
    return 0;
}

}  // namespace engine
