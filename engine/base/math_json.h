/*
 * Converts the math types to and from JSON arrays by position, through the to_json and from_json
 * overloads that nlohmann::json finds in the types' own namespace. Reads use at(), so a missing
 * element or a non-array throws, while extra elements are ignored. The target is assigned after
 * every read has succeeded and keeps its old value on a throw.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/math.h"

// JSON forms of the math types: arrays of numbers ([x, y], [x, y, z], [r, g, b, a], [x, y, w, h]).
namespace engine {

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
inline void from_json(const nlohmann::json& j, Vector2& v) { v = {j.at(0).get<float>(), j.at(1).get<float>()}; }
inline void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
inline void from_json(const nlohmann::json& j, Vector3& v) {
    // Two elements are enough; z then becomes 0.
    v = {j.at(0).get<float>(), j.at(1).get<float>(), j.size() > 2 ? j.at(2).get<float>() : 0.f};
}
inline void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
inline void from_json(const nlohmann::json& j, Color& c) {
    // Alpha may be left out and becomes 1, opaque.
    c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() > 3 ? j.at(3).get<float>() : 1.f};
}
inline void to_json(nlohmann::json& j, const Quaternion& q) { j = {q.x, q.y, q.z, q.w}; }
inline void from_json(const nlohmann::json& j, Quaternion& q) {
    q = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}
inline void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }
inline void from_json(const nlohmann::json& j, Rect& r) {
    r = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

}  // namespace engine
