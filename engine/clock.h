#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// A calendar reading of a wall time.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    constexpr bool operator==(const CivilTime&) const = default;
};

CivilTime ToCivil(WallTime time);
WallTime FromCivil(const CivilTime& civil);
int64_t UnixSeconds(WallTime time);       // truncated toward the past
int64_t UnixMilliseconds(WallTime time);  // truncated toward the past

// Wall clock ("now"). Local time is UTC shifted by the local offset and lives on the same time line,
// so ToCivil(LocalNow()) reads the local calendar.
class Clock {
public:
    virtual ~Clock() = default;
    virtual WallTime UtcNow() const = 0;
    virtual std::chrono::seconds LocalOffset() const = 0;
    WallTime LocalNow() const { return UtcNow() + LocalOffset(); }

    // The clock the program reads; the system clock unless a test or the harness sets another.
    static const Clock& Current();
    static void SetCurrent(const Clock* clock);  // null restores the system clock
};

// The machine's clock and time zone.
class SystemClock : public Clock {
public:
    WallTime UtcNow() const override;
    std::chrono::seconds LocalOffset() const override;
};

// A clock that moves only when told to.
class FixedClock : public Clock {
public:
    explicit FixedClock(WallTime utc = WallTime{}, std::chrono::seconds local_offset = std::chrono::seconds{0})
        : utc_(utc), local_offset_(local_offset) {}

    WallTime UtcNow() const override { return utc_; }
    std::chrono::seconds LocalOffset() const override { return local_offset_; }

    void Set(WallTime utc) { utc_ = utc; }
    void SetLocalOffset(std::chrono::seconds offset) { local_offset_ = offset; }
    void Advance(std::chrono::system_clock::duration by) { utc_ += by; }

private:
    WallTime utc_;
    std::chrono::seconds local_offset_;
};

}  // namespace engine
