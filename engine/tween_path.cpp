/*
 * Reads path descriptions from JSON and evaluates paths by distance travelled. Construction closes
 * the point list when asked, then walks each segment in small straight pieces and records the
 * running length in a table. At() searches that table for the interval holding the wanted distance
 * and walks the same pieces again to place the point. Both steps go through Segment(), so their
 * piece boundaries must keep matching. Lookups change nothing, so they can come in any order.
 */
#include "engine/tween_path.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr std::string_view kLog = "tween";
// Each arc-length sample is measured over this many straight pieces.
constexpr int kPieces = 8;

// Two numbers give z = 0. Bad input comes back as nullopt, not as an exception, because waypoints
// are read before the try block in FromJson.
std::optional<Vector3> ReadPoint(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return std::nullopt;
    for (const auto& v : j) {
        if (!v.is_number()) return std::nullopt;
    }
    return Vector3{j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
}

// At t = 0 the terms reduce to p1 and at t = 1 to p2, so adjoining segments meet exactly at the
// waypoint. p0 and p3 only bend the curve between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}

}  // namespace

// A missing key keeps the default from PathDescription, while the first bad one logs a single line
// and ends the parse.
std::optional<PathDescription> PathDescription::FromJson(const nlohmann::json& data, std::string_view origin) {
    auto fail = [&](std::string_view why) -> std::optional<PathDescription> {
        Log::Error(kLog, std::string(origin) + ": path " + std::string(why));
        return std::nullopt;
    };
    if (!data.is_object()) return fail("is not an object");
    PathDescription d;
    const auto wp = data.find("waypoints");
    if (wp == data.end() || !wp->is_array() || wp->empty()) return fail("needs a non-empty \"waypoints\" list");
    for (const auto& p : *wp) {
        auto point = ReadPoint(p);
        if (!point) return fail("has a waypoint that is not [x, y] or [x, y, z]");
        d.waypoints.push_back(*point);
    }
    // value() and get() throw when a present key has an incompatible type; the catch turns that
    // into the same logged failure as the other errors.
    try {
        d.duration = data.value("duration", d.duration);
        d.resolution = data.value("resolution", d.resolution);
        d.loops = data.value("loops", d.loops);
        d.closed = data.value("closed", d.closed);
        d.local = data.value("local", d.local);
        const std::string type = data.value("type", std::string("Linear"));
        if (type == "Linear") {
            d.type = PathType::Linear;
        } else if (type == "CatmullRom") {
            d.type = PathType::CatmullRom;
        } else {
            return fail("has an unknown type \"" + type + "\"");
        }
        const std::string mode = data.value("mode", std::string("Ignore"));
        if (mode == "Ignore") {
            d.mode = PathMode::Ignore;
        } else if (mode == "Full3D") {
            d.mode = PathMode::Full3D;
        } else if (mode == "TopDown2D") {
            d.mode = PathMode::TopDown2D;
        } else if (mode == "Sidescroller2D") {
            d.mode = PathMode::Sidescroller2D;
        } else {
            return fail("has an unknown mode \"" + mode + "\"");
        }
        if (data.contains("ease")) {
            auto ease = ParseEase(data["ease"].get<std::string>());
            if (!ease) return fail("has an unknown ease");
            d.ease = *ease;
        }
        const std::string loop = data.value("loopType", std::string("Restart"));
        if (loop == "Restart") {
            d.loopType = LoopType::Restart;
        } else if (loop == "Yoyo") {
            d.loopType = LoopType::Yoyo;
        } else if (loop == "Incremental") {
            d.loopType = LoopType::Incremental;
        } else {
            return fail("has an unknown loop type \"" + loop + "\"");
        }
    } catch (const nlohmann::json::exception&) {
        return fail("has a field of the wrong type");
    }
    // The negated comparison also rejects NaN. Zero is accepted.
    if (!(d.duration >= 0.f)) return fail("has a negative duration");
    // Out-of-range values are adjusted without an error: 0 becomes 1 and 500 becomes 100. This
    // bounds the length table built for each segment.
    d.resolution = std::clamp(d.resolution, 1, 100);
    return d;
}

// The table gets one entry per sample plus the leading zero: three open points at resolution 10
// make 2 segments and 21 entries.
TweenPath::TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(resolution, 1)) {
    // Guarantees at least one point, which front() and the segment count below depend on.
    if (points_.empty()) points_.push_back({});
    if (closed && points_.size() > 1) points_.push_back(points_.front());
    const size_t segments = points_.size() - 1;
    lengths_.reserve(segments * static_cast<size_t>(resolution_) + 1);
    lengths_.push_back(0.f);
    Vector3 previous = points_.front();
    for (size_t s = 0; s < segments; ++s) {
        // Every eighth piece closes a sample, so at resolution 10 the 80 pieces add entries at k =
        // 8, 16, up to 80.
        for (int k = 1; k <= resolution_ * kPieces; ++k) {
            const Vector3 p = Segment(s, static_cast<float>(k) / static_cast<float>(resolution_ * kPieces));
            length_ += Vector3::Distance(previous, p);
            if (k % kPieces == 0) lengths_.push_back(length_);
            previous = p;
        }
    }
}

// `segment` must be below points_.size() - 1; it is not checked here.
Vector3 TweenPath::Segment(size_t segment, float t) const {
    const Vector3 p1 = points_[segment];
    const Vector3 p2 = points_[segment + 1];
    if (type_ == PathType::Linear) return Vector3::Lerp(p1, p2, t);
    // A loop is recognised by its equal end points, so an open list that returns to its start is
    // curved like a closed one.
    const bool loop = points_.size() > 2 && points_.front() == points_.back();
    const size_t last = points_.size() - 1;
    Vector3 p0;
    if (segment > 0) {
        p0 = points_[segment - 1];
    } else {
        // On a loop the last point repeats the first, so the real predecessor is one before it. An
        // open end mirrors p2 through p1: 0 and 1 give -1.
        p0 = loop ? points_[last - 1] : p1 * 2.f - p2;
    }
    Vector3 p3;
    if (segment + 2 <= last) {
        p3 = points_[segment + 2];
    } else {
        p3 = loop ? points_[1] : p2 * 2.f - p1;
    }
    return CatmullRom(p0, p1, p2, p3, t);
}

Vector3 TweenPath::At(float s) const {
    if (points_.size() < 2) return points_.front();
    s = std::clamp(s, 0.f, 1.f);
    if (s >= 1.f) return points_.back();
    // With all points in one place there is no interval to search.
    if (length_ <= 0.f) return points_.front();
    const float target = s * length_;
    // The first entry is 0 and the target is not negative, so k is at least 1 and `index` cannot
    // wrap. With resolution 2, lengths 0, 1, 2, 3, 4 and target 2.5, k is 3, which gives index 2,
    // segment 1 and t0 = 0.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), target);
    const size_t k = static_cast<size_t>(std::distance(lengths_.begin(), it));  // lengths_[k-1] <= target
    const size_t sample = std::min(k, lengths_.size() - 1);
    const size_t index = sample - 1;
    const size_t segment = index / static_cast<size_t>(resolution_);
    const float step = 1.f / static_cast<float>(resolution_);
    const float t0 = static_cast<float>(index % static_cast<size_t>(resolution_)) * step;
    // Walk the sample in the same finer pieces as the table, so the speed stays even inside it too.
    float walked = lengths_[sample - 1];
    Vector3 previous = Segment(segment, t0);
    for (int k = 1; k <= kPieces; ++k) {
        const float t = t0 + step * static_cast<float>(k) / kPieces;
        const Vector3 p = Segment(segment, t);
        const float piece = Vector3::Distance(previous, p);
        // The last piece is taken even if rounding leaves the sum just short of the target; the
        // clamp then keeps the result on that piece.
        if (walked + piece >= target || k == kPieces) {
            const float frac = piece > 0.f ? std::clamp((target - walked) / piece, 0.f, 1.f) : 0.f;
            return Vector3::Lerp(previous, p, frac);
        }
        walked += piece;
        previous = p;
    }
    return previous;
}

}  // namespace engine
