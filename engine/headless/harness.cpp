/*
 * Builds an engine over a headless back end and lets a test drive it frame by frame. Input and
 * lifecycle calls only queue events on the platform; the next Step pumps them, so a test sees no
 * effect before stepping. Trace entries pile up in trace_ until cleared, and the text helpers
 * format them on demand.
 */
#include "engine/headless/harness.h"

#include "engine/base/log.h"

namespace engine::headless {

Harness::Harness() : Harness(Config{}) {}

Harness::Harness(Config config) {
    // With no root, the current Resources is left as it was.
    if (config.resources_root) {
        resources_ = std::make_unique<Resources>(*config.resources_root);
        Resources::SetCurrent(resources_.get());
    }
    preferences_ = config.preferences_file ? std::make_unique<Preferences>(*config.preferences_file)
                                           : std::make_unique<Preferences>();
    // Resources and preferences are made current before the engine exists, so that code run by it
    // can find them.
    Preferences::SetCurrent(preferences_.get());
    auto platform = std::make_unique<HeadlessPlatform>(config.width, config.height);
    platform->SetFixedDelta(config.delta);
    platform->SetDeltaScript(config.delta_script);
    // The engine takes ownership below; this plain pointer stays for injecting events and is valid
    // only as long as the engine lives.
    platform_ = platform.get();
    EngineOptions options;
    options.trace_updates = config.trace_updates;
    options.fail_fast = config.fail_fast;
    engine_ = std::make_unique<Engine>(std::move(platform), options);
    engine_->scenes().SetDefaultLatency(config.scene_latency);
    // Real time comes from the platform's summed frame times instead of a clock, which keeps runs
    // repeatable.
    engine_->time().SetRealtimeSource([p = platform_] { return p->realtime(); });
    engine_->SetTraceSink([this](const TraceEntry& e) { trace_.push_back(e); });
}

Harness::~Harness() {
    // Detached first, so nothing from the teardown is recorded.
    engine_->SetTraceSink(nullptr);
    // Destroyed while resources and preferences are still alive and current, since objects going
    // down with it may use them.
    engine_.reset();
    // Cleared only if still ours; another harness may have set its own since.
    if (Preferences::Current() == preferences_.get()) Preferences::SetCurrent(nullptr);
    if (resources_ && Resources::Current() == resources_.get()) Resources::SetCurrent(nullptr);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step();
}

bool Harness::StepUntil(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        // Steps before testing, so a condition that already holds still costs one frame.
        engine_->Step();
        if (done()) return true;
    }
    Log::Error("harness", "condition not met within " + std::to_string(max_frames) + " frames; trace:\n" + TraceText());
    return false;
}

void Harness::PointerDown(Vector2 p) { platform_->Push(PlatformEvent::Pointer(PointerEvent::Type::Down, p)); }
void Harness::PointerMove(Vector2 p) { platform_->Push(PlatformEvent::Pointer(PointerEvent::Type::Move, p)); }
void Harness::PointerUp(Vector2 p) { platform_->Push(PlatformEvent::Pointer(PointerEvent::Type::Up, p)); }
void Harness::Wheel(Vector2 p, Vector2 notches) {
    PlatformEvent e = PlatformEvent::Pointer(PointerEvent::Type::Wheel, p);
    e.pointer.scroll = notches;
    platform_->Push(e);
}

void Harness::Tap(Vector2 p) {
    // Down and up go into separate frames, so the press is seen held for one frame before its
    // release.
    PointerDown(p);
    Step();
    PointerUp(p);
    Step();
}

void Harness::Drag(Vector2 from, Vector2 to, int steps) {
    PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to 1: 4 steps from x = 0 to 100 move to 25, 50, 75 and 100. With steps
        // at 0 the loop is skipped and the pointer goes up at the target without a move.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t);
        Step();
    }
    PointerUp(to);
    Step();
}

void Harness::Back() { platform_->Push(PlatformEvent::BackKey()); }
void Harness::Pause(bool paused) { platform_->Push(PlatformEvent::Paused(paused)); }
void Harness::Focus(bool focused) { platform_->Push(PlatformEvent::Focused(focused)); }
void Harness::Quit(QuitSource source) { platform_->Push(PlatformEvent::QuitRequest(source)); }
// Queued like the other events, so the framebuffer keeps its old size until the next pump.
void Harness::SetScreenSize(int width, int height) { platform_->SetScreenSize(width, height); }

std::vector<std::string> Harness::TraceLines(std::string_view filter) const {
    std::vector<std::string> out;
    for (const auto& e : trace_) {
        // Matches the text alone, not the frame number or phase; an empty filter keeps every
        // entry.
        if (!filter.empty() && e.text.find(filter) == std::string::npos) continue;
        out.push_back(std::to_string(e.frame) + " " + std::string(FramePhaseName(e.phase)) + " " + e.text);
    }
    return out;
}

std::string Harness::TraceText() const {
    std::string out;
    for (const auto& line : TraceLines()) out += line + "\n";
    return out;
}

bool Harness::Screenshot(const std::filesystem::path& file) const { return SavePng(engine_->framebuffer(), file); }

}  // namespace engine::headless
