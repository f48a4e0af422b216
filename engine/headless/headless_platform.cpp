#include "engine/headless/headless_platform.h"

#include "engine/time.h"

namespace engine::headless {

HeadlessPlatform::HeadlessPlatform(int width, int height)
    : width_(width > 0 ? width : kDefaultWidth),
      height_(height > 0 ? height : kDefaultHeight),
      fixed_delta_(Time::kDefaultDelta),
      framebuffer_(width_, height_) {}

void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    for (auto& e : queue_) {
        if (e.kind == PlatformEvent::Kind::ScreenSize && e.width > 0 && e.height > 0) {
            width_ = e.width;
            height_ = e.height;
            framebuffer_.Resize(width_, height_);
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
    realtime_ += dt > 0.0 ? dt : 0.0;
    return dt;
}

void HeadlessPlatform::SetDeltaScript(std::vector<double> deltas) { script_.assign(deltas.begin(), deltas.end()); }

void HeadlessPlatform::Push(PlatformEvent event) { queue_.push_back(event); }

void HeadlessPlatform::SetScreenSize(int width, int height) { Push(PlatformEvent::Size(width, height)); }

}  // namespace engine::headless
