#pragma once

namespace Client::Base {

// A countdown on unscaled frame time. A new watch is stopped.
class StopWatch {
public:
    void Init(float stop_time);
    void UnInit();
    // Adds this frame's unscaled time; true once stopped.
    bool MoveFrame();
    bool MoveFrame(float unscaled_delta);
    void Restart();

    float stopTime() const { return stop_time_; }
    void SetStopTime(float value) { stop_time_ = value; }
    float accumulateTime() const { return accumulate_time_; }
    void SetAccumulateTime(float value) { accumulate_time_ = value; }
    bool isStoped() const { return stoped_; }
    // Negative after an overshoot.
    float leftTime() const { return stop_time_ - accumulate_time_; }
    // At most 1; 0 when the stop time is not positive.
    float leftTimeRate() const;

private:
    float stop_time_ = 0.f;
    float accumulate_time_ = 0.f;
    bool stoped_ = true;
};

}  // namespace Client::Base
