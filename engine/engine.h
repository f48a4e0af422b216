#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/application.h"
#include "engine/base/event.h"
#include "engine/framebuffer.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace engine {

// The phases of one frame, in order.
enum class FramePhase { Idle, Pump, Time, Start, Update, Routines, Scenes, Output, End };
std::string_view FramePhaseName(FramePhase phase);

// Output work, run in phase Output in this order: layout first so tween-driven positions win,
// tweens after the logic so that the logic sees a completion of frame n in frame n+1.
enum class OutputStage { Layout, Tweens, Render, Audio };

struct TraceEntry {
    uint64_t frame;
    FramePhase phase;
    std::string text;
};

struct EngineOptions {
    // Record Update hooks in the trace too (noisy; tests want them, --trace does not).
    bool trace_updates = false;
    // Exceptions from hooks and routines go on to the caller (the test harness) instead of being logged.
    bool fail_fast = false;
};

// The engine: one World, its scenes, input and application state, driven frame by frame over a
// back end. One frame:
//   1 Pump     lifecycle (pause, focus, quit flagged), screen size, input dispatched one by one
//   2 Time     clocks advance
//   3 Start    every awake, enabled, unstarted component, until none is left
//   4 Update   by (priority, wake order) over a snapshot
//   5 Routines routines and delayed calls whose wait is satisfied, in start order
//   6 Scenes   due loads and unloads complete and notify
//   7 Output   layout, tweens, render, audio hooks; then present
//   8 End      free what was destroyed; carry out a pending quit
class Engine {
public:
    explicit Engine(std::unique_ptr<Platform> platform, EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    World& world() { return world_; }
    Time& time() { return world_.time(); }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    Application& application() { return application_; }
    Platform& platform() { return *platform_; }
    Framebuffer& framebuffer() { return platform_->framebuffer(); }

    // Drawable pixels, never 0: a zero size (minimised) keeps the last non-zero one.
    int screenWidth() const { return screen_width_; }
    int screenHeight() const { return screen_height_; }
    // Raised in the pump phase, at most once a frame, with the new size.
    Event<int, int> screenSizeChanged;

    void SetOutputHook(OutputStage stage, std::function<void()> hook);

    // Runs one frame (nothing once the quit is done).
    void Step();
    // Runs frames until the quit is done, pacing to the target frame rate; returns the exit code.
    int Run(uint64_t max_frames = 0);
    // True while paused (minimised): Run runs no frames, only pumps.
    void PumpWhilePaused();

    FramePhase phase() const { return phase_; }
    // The frame being run, or the last one between frames (frameCount).
    uint64_t currentFrame() const { return current_frame_; }

    // Lifecycle and scene events as text, each with its frame and phase.
    void SetTraceSink(std::function<void(const TraceEntry&)> sink);
    void Trace(std::string text);

private:
    void Pump();
    void Dispatch(const PlatformEvent& event, int& new_width, int& new_height);
    void CarryOutQuit();
    void EnterPhase(FramePhase phase);
    template <class F>
    void Guarded(FramePhase phase, F&& fn);

    std::unique_ptr<Platform> platform_;
    EngineOptions options_;
    World world_;
    SceneManager scenes_;
    Input input_;
    Application application_;
    std::array<std::function<void()>, 4> output_hooks_;
    FramePhase phase_ = FramePhase::Idle;
    uint64_t current_frame_ = 0;
    int screen_width_ = 1;
    int screen_height_ = 1;
    std::function<void(const TraceEntry&)> trace_;
    std::vector<PlatformEvent> events_;
};

}  // namespace engine
