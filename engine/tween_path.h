#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/math.h"
#include "engine/ease.h"

namespace engine {

enum class PathType { Linear, CatmullRom };
// Stored for the data; no orientation is applied along the path.
enum class PathMode { Ignore, Full3D, TopDown2D, Sidescroller2D };
enum class LoopType { Restart, Yoyo, Incremental };

// A path tween as template data:
//   {"waypoints": [[x, y, z], ...], "duration": 1.2, "type": "CatmullRom", "mode": "Sidescroller2D",
//    "resolution": 10, "ease": "Linear", "loops": 1, "loopType": "Restart", "closed": false,
//    "local": false}
struct PathDescription {
    std::vector<Vector3> waypoints;
    float duration = 1.f;
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Ignore;
    int resolution = 10;  // arc-length samples per segment
    Ease ease = kDefaultEase;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool closed = false;
    bool local = false;

    // None, with an error line naming `origin`, when the data is malformed.
    static std::optional<PathDescription> FromJson(const nlohmann::json& data, std::string_view origin);
};

// Points joined by straight or Catmull-Rom segments, walked by arc length so that an even step in
// distance is an even step along the curve.
class TweenPath {
public:
    // `points` includes the start; `closed` adds the segment back to the first point.
    TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution);

    float length() const { return length_; }
    // Position at fraction `s` of the total length (clamped to 0..1).
    Vector3 At(float s) const;
    const std::vector<Vector3>& points() const { return points_; }

private:
    Vector3 Segment(size_t segment, float t) const;

    std::vector<Vector3> points_;  // closed paths repeat the first point at the end
    PathType type_;
    int resolution_;
    // Cumulative length at each sample: sample k is segment k / resolution at t = (k % resolution) / resolution.
    std::vector<float> lengths_;
    float length_ = 0.f;
};

}  // namespace engine
