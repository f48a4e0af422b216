#pragma once

#include <string_view>

#include "core/info/date_time.h"

namespace PJ::Helper {

// The helper clock: always 8 hours behind UTC, without daylight saving. Once synchronised with the
// world-time service it runs on from the service's time by the real time since start-up; otherwise it
// reads the device's UTC clock (TimeUtil's source).
class TimeData {
public:
    static constexpr double kOffsetSeconds = -8.0 * 3600.0;
    static constexpr double kDeviceTolerance = 30.0;
    static constexpr double kLatestServerTime = 4102444800.0;  // 2100-01-01

    // Seconds since 1970 as text, fractions allowed. Text that is not a finite number in
    // [0, kLatestServerTime] is ignored (false).
    bool SetServerTime(std::string_view time_text);
    bool isServerTime() const { return is_server_time_; }
    void Unsynchronise() { is_server_time_ = false; }

    // Seconds since 1970 of the clock (already shifted 8 hours back).
    double NowSeconds() const;
    Client::Info::DateTime now() const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string NowText() const;

    // The real time since start-up (the engine's), or the value set by tests.
    static double RealTime();

private:
    double check_server_time_ = 0.0;
    double set_since_time_ = 0.0;
    bool is_server_time_ = false;
};

}  // namespace PJ::Helper
