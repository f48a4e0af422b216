#pragma once

#include <cmath>

#include "engine/base/math.h"

namespace engine {

// Quaternion operations for transforms. Only turns about z are used by the game, but the
// operations are general.
inline Quaternion Multiply(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

inline Quaternion Inverse(Quaternion q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (n <= 0.f) return Quaternion::Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Vector3 Rotate(Quaternion q, Vector3 v) {
    // v' = q v q^-1, expanded.
    const Vector3 u{q.x, q.y, q.z};
    const float s = q.w;
    const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    const auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    return u * (2.f * dot(u, v)) + v * (s * s - dot(u, u)) + cross(u, v) * (2.f * s);
}

inline Quaternion RotationZ(float degrees) {
    const float half = degrees * 3.14159265358979f / 360.f;
    return {0.f, 0.f, std::sin(half), std::cos(half)};
}

inline float AngleZ(Quaternion q) {
    return std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z)) * 180.f / 3.14159265358979f;
}

// The shortest rotation that turns direction `from` onto direction `to`.
inline Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const float lf = from.Length();
    const float lt = to.Length();
    if (lf <= 0.f || lt <= 0.f) return Quaternion::Identity();
    const Vector3 a = from / lf;
    const Vector3 b = to / lt;
    const float d = a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < -0.999999f) {
        // Opposite directions: half a turn about any axis perpendicular to `a`.
        Vector3 axis{-a.y, a.x, 0.f};
        if (axis.Length() < 1e-6f) axis = Vector3{0.f, -a.z, a.y};
        axis = axis / axis.Length();
        return {axis.x, axis.y, axis.z, 0.f};
    }
    const Vector3 c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    Quaternion q{c.x, c.y, c.z, 1.f + d};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

}  // namespace engine
