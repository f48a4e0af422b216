#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

// Where time stamps come from. The system source reads the real clock; tests and engine contexts
// inject a fixed one.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UtcMilliseconds() const = 0;
    // The local calendar time of now.
    virtual std::tm LocalTime() const = 0;
};

class SystemTimeSource : public TimeSource {
public:
    int64_t UtcMilliseconds() const override;
    std::tm LocalTime() const override;
};

// A clock that stands still until it is set.
class FixedTimeSource : public TimeSource {
public:
    FixedTimeSource(int64_t utc_ms, const std::tm& local) : utc_ms_(utc_ms), local_(local) {}
    // Local time equal to UTC.
    explicit FixedTimeSource(int64_t utc_ms);

    int64_t UtcMilliseconds() const override { return utc_ms_; }
    std::tm LocalTime() const override { return local_; }
    void Set(int64_t utc_ms, const std::tm& local) {
        utc_ms_ = utc_ms;
        local_ = local;
    }

private:
    int64_t utc_ms_;
    std::tm local_;
};

// Unix and local time stamps. The functions without a source argument read the process source,
// which is the system clock unless replaced with SetSource.
class TimeUtil {
public:
    static void SetSource(std::shared_ptr<const TimeSource> source);  // null restores the system clock
    static std::shared_ptr<const TimeSource> Source();

    static int64_t UnixTimeStamp();
    static std::string UnixTimeStampString();
    static int64_t CurrentMilliSecond();
    static int64_t LoginTimeStamp();
    static std::string LoginTimeStampString();

    static int64_t UnixTimeStamp(const TimeSource& source);
    static std::string UnixTimeStampString(const TimeSource& source);
    static int64_t CurrentMilliSecond(const TimeSource& source);
    // Local time "yyyyMMddHHmmss" read as one number.
    static int64_t LoginTimeStamp(const TimeSource& source);
    // Local time "yyyy년MM월dd일HH시mm분ss초" (UTF-8).
    static std::string LoginTimeStampString(const TimeSource& source);

    // Calendar fields of a UTC millisecond time (no time zone applied).
    static std::tm UtcCalendar(int64_t utc_ms);
};
