#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TimeSource;

namespace PJ::Base {

// Time as the engine sees it: UTC milliseconds, the last frame's duration and the local time text
// the simulator names its files with.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t UtcMilliseconds() const = 0;
    virtual double LastFrameSeconds() const = 0;
    virtual std::string LocalTimeStampText() const = 0;
};

// Reads a time source (the process one when none is given); the frame time is set by the host.
class ClockImpl : public Clock {
public:
    explicit ClockImpl(std::shared_ptr<const TimeSource> source = nullptr, double frame_seconds = 0.0);
    int64_t UtcMilliseconds() const override;
    double LastFrameSeconds() const override { return frame_seconds_; }
    std::string LocalTimeStampText() const override;
    void SetLastFrameSeconds(double seconds) { frame_seconds_ = seconds; }

private:
    std::shared_ptr<const TimeSource> source_;
    double frame_seconds_;
};

}  // namespace PJ::Base
