/*
 * Turns a clock reading into Unix and calendar time stamps. The overloads without an argument
 * fetch the shared source under a mutex and pass it to the overload that does the work. Unix
 * stamps come from the source's UTC milliseconds and login stamps from its local calendar fields,
 * so the two kinds rest on separate readings.
 */
#include "core/util/time_util.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace {

std::mutex g_source_mutex;
std::shared_ptr<const TimeSource> g_source;

std::shared_ptr<const TimeSource> SystemSource() {
    static const auto system = std::make_shared<SystemTimeSource>();
    return system;
}

// Floor division so times before 1970 still give whole seconds toward the past.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division truncates toward zero, so a remainder with differing signs needs one step down:
    // -1500 / 1000 gives -1, corrected to -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace

int64_t SystemTimeSource::UtcMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm SystemTimeSource::LocalTime() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant call fills the caller's struct, so threads don't share a static buffer.
    localtime_r(&now, &local);
    return local;
}

FixedTimeSource::FixedTimeSource(int64_t utc_ms) : utc_ms_(utc_ms), local_(TimeUtil::UtcCalendar(utc_ms)) {}

void TimeUtil::SetSource(std::shared_ptr<const TimeSource> source) {
    std::lock_guard lock(g_source_mutex);
    g_source = std::move(source);
}

std::shared_ptr<const TimeSource> TimeUtil::Source() {
    std::lock_guard lock(g_source_mutex);
    // The caller gets its own reference, so a source replaced meanwhile stays alive until that
    // caller is done.
    return g_source ? g_source : SystemSource();
}

int64_t TimeUtil::UnixTimeStamp() { return UnixTimeStamp(*Source()); }
std::string TimeUtil::UnixTimeStampString() { return UnixTimeStampString(*Source()); }
int64_t TimeUtil::CurrentMilliSecond() { return CurrentMilliSecond(*Source()); }
int64_t TimeUtil::LoginTimeStamp() { return LoginTimeStamp(*Source()); }
std::string TimeUtil::LoginTimeStampString() { return LoginTimeStampString(*Source()); }

int64_t TimeUtil::UnixTimeStamp(const TimeSource& source) {
    // Whole seconds, truncated toward zero.
    return source.UtcMilliseconds() / 1000;
}

std::string TimeUtil::UnixTimeStampString(const TimeSource& source) {
    return std::to_string(UnixTimeStamp(source));
}

int64_t TimeUtil::CurrentMilliSecond(const TimeSource& source) { return source.UtcMilliseconds(); }

int64_t TimeUtil::LoginTimeStamp(const TimeSource& source) {
    const std::tm t = source.LocalTime();
    // Each field is shifted to its own decimal digits: 2024-03-05 07:08:09 gives 20240305070809,
    // which needs 64 bits.
    return (static_cast<int64_t>(t.tm_year) + 1900) * 10000000000LL + (t.tm_mon + 1) * 100000000LL +
           t.tm_mday * 1000000LL + t.tm_hour * 10000LL + t.tm_min * 100LL + t.tm_sec;
}

std::string TimeUtil::LoginTimeStampString(const TimeSource& source) {
    const std::tm t = source.LocalTime();
    char buf[96];
    std::snprintf(buf, sizeof(buf), "%04d년%02d월%02d일%02d시%02d분%02d초", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

std::tm TimeUtil::UtcCalendar(int64_t utc_ms) {
    // Time -1 ms falls in second -1, 23:59:59 on 31 December 1969; truncation would put it in
    // 1970.
    const std::time_t secs = static_cast<std::time_t>(FloorDiv(utc_ms, 1000));
    std::tm out{};
    gmtime_r(&secs, &out);
    return out;
}
