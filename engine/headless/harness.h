#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/preferences.h"
#include "engine/resources.h"

namespace engine::headless {

// Drives an engine on the headless back end for tests: stepping, injected input and lifecycle,
// and a captured trace of (frame, phase, text).
class Harness {
public:
    struct Config {
        int width = HeadlessPlatform::kDefaultWidth;
        int height = HeadlessPlatform::kDefaultHeight;
        double delta = 1.0 / 60.0;
        std::vector<double> delta_script;
        int scene_latency = 1;
        bool trace_updates = true;
        bool fail_fast = true;
        // Made current for the harness's life: resources when a root is given, preferences in
        // memory unless a file is given.
        std::optional<std::filesystem::path> resources_root;
        std::optional<std::filesystem::path> preferences_file;
    };

    Harness();
    explicit Harness(Config config);
    ~Harness();

    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    SceneManager& scenes() { return engine_->scenes(); }
    Input& input() { return engine_->input(); }
    Application& application() { return engine_->application(); }
    HeadlessPlatform& platform() { return *platform_; }
    Preferences& preferences() { return *preferences_; }
    Resources* resources() { return resources_.get(); }
    uint64_t frame() const { return engine_->world().time().frameCount(); }

    void Step(int frames = 1);
    // Steps until `done` holds (tested after each frame); false, with the trace logged, if it never does.
    bool StepUntil(const std::function<bool()>& done, int max_frames);

    // Injection, taking effect in the next frame's pump. Positions are screen pixels, bottom-left origin.
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    // A wheel turn of `notches` (y > 0: away from the user) with the pointer at `p`.
    void Wheel(Vector2 p, Vector2 notches);
    // Down, step, up, step.
    void Tap(Vector2 p);
    // Down at `from`, `steps` moves with a frame each, up at `to`.
    void Drag(Vector2 from, Vector2 to, int steps);
    void Back();
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit(QuitSource source = QuitSource::WindowClose);
    void SetScreenSize(int width, int height);

    const std::vector<TraceEntry>& trace() const { return trace_; }
    // "frame phase text" lines, optionally only those containing `filter`.
    std::vector<std::string> TraceLines(std::string_view filter = {}) const;
    std::string TraceText() const;
    void ClearTrace() { trace_.clear(); }

    bool Screenshot(const std::filesystem::path& file) const;

private:
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Preferences> preferences_;
    HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::vector<TraceEntry> trace_;
};

}  // namespace engine::headless
