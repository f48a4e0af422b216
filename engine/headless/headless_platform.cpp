/*
 * Stands in for a window and a clock: events wait in a queue until PollEvents hands them over, and
 * frame times come from a script or a fixed value. Resizes take effect during polling, in queue
 * order with the other events.
 */
#include "engine/headless/headless_platform.h"

#include <algorithm>

#include "engine/time.h"

namespace engine::headless {

namespace {
// A side of 0 or less takes the fallback, a too large one is cut to the limit.
int Side(int value, int fallback) { return value > 0 ? std::min(value, Framebuffer::kMaxSide) : fallback; }
}  // namespace

HeadlessPlatform::HeadlessPlatform(int width, int height)
    : width_(Side(width, kDefaultWidth)),
      height_(Side(height, kDefaultHeight)),
      fixed_delta_(Time::kDefaultDelta),
      framebuffer_(width_, height_) {}

void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    for (auto& e : queue_) {
        // A size with a side of 0 or less is passed on unchanged and leaves the framebuffer alone.
        if (e.kind == PlatformEvent::Kind::ScreenSize && e.width > 0 && e.height > 0) {
            width_ = Side(e.width, width_);
            height_ = Side(e.height, height_);
            framebuffer_.Resize(width_, height_);
            // The event reports the size really used: a width of 10000 goes out as 8192.
            e.width = width_;
            e.height = height_;
        }
        out.push_back(e);
    }
    queue_.clear();
}

double HeadlessPlatform::FrameDelta() {
    double dt = fixed_delta_;
    if (!script_.empty()) {
        dt = script_.front();
        script_.pop_front();
    }
    // A negative delta is still returned, but real time never runs backwards.
    realtime_ += dt > 0.0 ? dt : 0.0;
    return dt;
}

void HeadlessPlatform::SetDeltaScript(std::vector<double> deltas) { script_.assign(deltas.begin(), deltas.end()); }

void HeadlessPlatform::Push(PlatformEvent event) { queue_.push_back(event); }

void HeadlessPlatform::SetScreenSize(int width, int height) { Push(PlatformEvent::Size(width, height)); }

}  // namespace engine::headless
