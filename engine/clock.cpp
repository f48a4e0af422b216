/*
 * Converts wall times to and from calendar fields and Unix counts, and hands out the clock in
 * force. That clock is a process-wide pointer which is not owned here, so a clock passed to
 * SetCurrent must outlive its use.
 */
#include "engine/clock.h"

#include <ctime>

namespace engine {
namespace {

const Clock* g_current = nullptr;

}  // namespace

CivilTime ToCivil(WallTime time) {
    using namespace std::chrono;
    // Floor rounds toward the past, which keeps the time of day non-negative before 1970: one
    // millisecond before the epoch reads as 31 December 1969, 23:59:59.999.
    const auto ms = floor<milliseconds>(time);
    const auto day = floor<days>(ms);
    const year_month_day date{day};
    const hh_mm_ss clock{ms - day};
    return CivilTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(clock.hours().count()),
                     static_cast<int>(clock.minutes().count()),
                     static_cast<int>(clock.seconds().count()),
                     static_cast<int>(clock.subseconds().count())};
}

WallTime FromCivil(const CivilTime& civil) {
    using namespace std::chrono;
    // A day past the month's end rolls over, so 31 April becomes 1 May. Hours and smaller fields
    // are plainly added and carry in the same way.
    const sys_days day{year{civil.year} / month{static_cast<unsigned>(civil.month)} /
                       std::chrono::day{static_cast<unsigned>(civil.day)}};
    return WallTime{day + hours{civil.hour} + minutes{civil.minute} + seconds{civil.second} +
                    milliseconds{civil.millisecond}};
}

int64_t UnixSeconds(WallTime time) {
    // Half a second before the epoch gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

int64_t UnixMilliseconds(WallTime time) {
    return std::chrono::floor<std::chrono::milliseconds>(time).time_since_epoch().count();
}

const Clock& Clock::Current() {
    static const SystemClock system;
    return g_current ? *g_current : system;
}

void Clock::SetCurrent(const Clock* clock) { g_current = clock; }

WallTime SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::seconds SystemClock::LocalOffset() const {
    // The offset is the one in force at this moment, daylight saving included, whatever time it is
    // later added to.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // If the local time can't be read, local time equals UTC.
    if (!::localtime_r(&now, &local)) return std::chrono::seconds{0};
    return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace engine
