/*
 * Counts unscaled frame time up towards a stop time. Init or Restart starts the watch, MoveFrame
 * advances it, and once stopped it stays so until started again.
 */
#include "core/base/stop_watch.h"

#include <algorithm>

#include "engine/world.h"

namespace Client::Base {

void StopWatch::Init(float stop_time) {
    stop_time_ = stop_time;
    accumulate_time_ = 0.f;
    stoped_ = false;
}

void StopWatch::UnInit() {
    stop_time_ = 0.f;
    accumulate_time_ = 0.f;
    stoped_ = true;
}

bool StopWatch::MoveFrame() {
    const engine::World* world = engine::World::Current();
    // Without a current world no time passes, but a stop time of 0 still ends the watch.
    return MoveFrame(world ? static_cast<float>(world->time().unscaledDeltaTime()) : 0.f);
}

bool StopWatch::MoveFrame(float unscaled_delta) {
    if (stoped_) return true;
    accumulate_time_ += unscaled_delta;
    if (accumulate_time_ >= stop_time_) {
        stoped_ = true;
        return true;
    }
    return false;
}

void StopWatch::Restart() {
    accumulate_time_ = 0.f;
    stoped_ = false;
}

float StopWatch::leftTimeRate() const {
    // With a stop time of 10, 4 elapsed gives 0.6 and 12 gives -0.2.
    if (stop_time_ <= 0.f) return 0.f;
    return std::min((stop_time_ - accumulate_time_) / stop_time_, 1.f);
}

}  // namespace Client::Base
