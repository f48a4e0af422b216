#pragma once

#include <deque>
#include <string_view>
#include <vector>

#include "engine/platform.h"

namespace engine::headless {

// The back end without display or audio device: a fixed frame time (1/60 s unless set) or a
// script of frame times, events injected by tests, and an RGBA framebuffer the size of the
// virtual screen (each side at most Framebuffer::kMaxSide). Its real time is the sum of the frame
// times, so runs are deterministic.
class HeadlessPlatform : public Platform {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit HeadlessPlatform(int width = kDefaultWidth, int height = kDefaultHeight);

    std::string_view name() const override { return "headless"; }
    int initialWidth() const override { return width_; }
    int initialHeight() const override { return height_; }
    void PollEvents(std::vector<PlatformEvent>& out) override;
    double FrameDelta() override;
    Framebuffer& framebuffer() override { return framebuffer_; }

    void SetFixedDelta(double seconds) { fixed_delta_ = seconds; }
    // Frame times for the coming frames, then the fixed one again.
    void SetDeltaScript(std::vector<double> deltas);
    void Push(PlatformEvent event);
    // The virtual screen; the framebuffer follows at the next pump.
    void SetScreenSize(int width, int height);

    double realtime() const { return realtime_; }
    uint64_t presentCount() const { return presented_; }
    void Present() override { ++presented_; }

private:
    int width_;
    int height_;
    double fixed_delta_;
    std::deque<double> script_;
    std::vector<PlatformEvent> queue_;
    Framebuffer framebuffer_;
    double realtime_ = 0.0;
    uint64_t presented_ = 0;
};

}  // namespace engine::headless
