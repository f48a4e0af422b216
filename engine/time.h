#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame clocks, stored as double seconds. `deltaTime` is scaled by `timeScale` and drives game
// time (tweens, timed waits, delayed calls); the unscaled clocks ignore the scale. Both deltas
// are clamped to kMaxDelta. `realtimeSinceStartup` is monotonic and runs on while paused.
class Time {
public:
    static constexpr double kMaxDelta = 0.25;
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    double time() const { return time_; }
    double unscaledTime() const { return unscaled_time_; }
    double deltaTime() const { return delta_time_; }
    double unscaledDeltaTime() const { return unscaled_delta_time_; }
    uint64_t frameCount() const { return frame_count_; }

    double timeScale() const { return time_scale_; }
    void SetTimeScale(double scale) { time_scale_ = scale < 0.0 ? 0.0 : scale; }

    // Frames per second the back end paces to; 0 or less means unpaced.
    int targetFrameRate() const { return target_frame_rate_; }
    void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }

    double realtimeSinceStartup() const { return realtime_ ? realtime_() : unscaled_time_; }
    void SetRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

    // A frame begins (before its pump): frameCount counts it from here on.
    void BeginFrame() { ++frame_count_; }
    // The engine's time phase: the clocks move by `raw_delta` seconds.
    void Advance(double raw_delta);

private:
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double delta_time_ = 0.0;
    double unscaled_delta_time_ = 0.0;
    uint64_t frame_count_ = 0;
    double time_scale_ = 1.0;
    int target_frame_rate_ = 60;
    std::function<double()> realtime_;
};

}  // namespace engine
