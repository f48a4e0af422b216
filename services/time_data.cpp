/*
 * Derives the clock either from a stored base plus the real time elapsed since it was set, or
 * straight from the device. The 8-hour shift is applied once on each path: in SetServerTime for
 * the stored base, in NowSeconds for the device. now and NowText build on NowSeconds.
 */
#include "services/time_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/util/time_util.h"
#include "engine/world.h"

namespace PJ::Helper {
namespace {

double DeviceUtcSeconds() { return static_cast<double>(TimeUtil::Source()->UtcMilliseconds()) / 1000.0; }

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

}  // namespace

double TimeData::RealTime() {
    if (auto* world = engine::World::Current()) return world->time().realtimeSinceStartup();
    return 0.0;
}

bool TimeData::SetServerTime(std::string_view time_text) {
    const std::string text = Trim(time_text);
    double server = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), server);
    // Parsing stops at the first character that does not fit, so the end check is what refuses
    // "12abc".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars also accepts "inf" and "nan", which must not become the base.
    if (!std::isfinite(server) || server < 0.0 || server > kLatestServerTime) return false;
    const double device = DeviceUtcSeconds();
    // A small difference is taken as delay and the device's time is kept: a server 10 seconds away
    // gives the device's value, one 40 seconds away the server's own.
    const double base = std::fabs(device - server) < kDeviceTolerance ? device : server;
    check_server_time_ = base + kOffsetSeconds;
    set_since_time_ = RealTime();
    is_server_time_ = true;
    return true;
}

double TimeData::NowSeconds() const {
    // With a server base of 100000 the stored value is 71200, and 5 seconds later the clock reads
    // 71205.
    if (is_server_time_) return check_server_time_ + (RealTime() - set_since_time_);
    return DeviceUtcSeconds() + kOffsetSeconds;
}

Client::Info::DateTime TimeData::now() const {
    static const int64_t kEpoch = Client::Info::DateTime{1970, 1, 1, 0, 0, 0}.TotalSeconds();
    // floor rounds downwards for times before 1970 too, which the shift can produce: -0.5 becomes
    // -1, not 0.
    return Client::Info::DateTime::FromTotalSeconds(kEpoch + static_cast<int64_t>(std::floor(NowSeconds())));
}

std::string TimeData::NowText() const {
    const Client::Info::DateTime t = now();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buffer;
}

}  // namespace PJ::Helper
