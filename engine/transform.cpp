/*
 * Composes local position, rotation and scale into world values by recursing through the parent
 * chain, and turns world values back into local ones. Nothing is cached: a world getter walks to
 * the root again, so reads after a parent moves are current, and worldPose serves callers that
 * need several values from one walk.
 */
#include "engine/transform.h"

#include "engine/base/rotation.h"
#include "engine/object.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

const Transform* Transform::parent() const {
    const Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(local_position_) : local_position_;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? Multiply(p->rotation(), local_rotation_) : local_rotation_;
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), local_scale_) : local_scale_;
}

WorldPose Transform::worldPose() const {
    const Transform* p = parent();
    if (!p) return {local_position_, local_rotation_, local_scale_};
    const WorldPose up = p->worldPose();
    return {up.TransformPoint(local_position_), Multiply(up.rotation, local_rotation_),
            Vector3::Scale(up.scale, local_scale_)};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    local_position_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* p = parent();
    // World rotation is parent times local, so the parent's inverse is multiplied on the left; the
    // order matters.
    local_rotation_ = p ? Multiply(Inverse(p->rotation()), world) : world;
}

Vector3 Transform::right() const { return Rotate(rotation(), {1.f, 0.f, 0.f}); }
Vector3 Transform::up() const { return Rotate(rotation(), {0.f, 1.f, 0.f}); }
Vector3 Transform::forward() const { return Rotate(rotation(), {0.f, 0.f, 1.f}); }
void Transform::SetRight(Vector3 v) { SetRotation(FromToRotation({1.f, 0.f, 0.f}, v)); }
void Transform::SetUp(Vector3 v) { SetRotation(FromToRotation({0.f, 1.f, 0.f}, v)); }
void Transform::SetForward(Vector3 v) { SetRotation(FromToRotation({0.f, 0.f, 1.f}, v)); }

Vector3 WorldPose::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position 10, local 3 gives
    // 16.
    return position + Rotate(rotation, Vector3::Scale(scale, local));
}

Vector3 WorldPose::InverseTransformPoint(Vector3 world) const {
    // Undoes those steps in reverse order: 16 - 10 = 6, then 6 / 2 = 3.
    const Vector3 v = Rotate(Inverse(rotation), world - position);
    return {SafeDivide(v.x, scale.x), SafeDivide(v.y, scale.y), SafeDivide(v.z, scale.z)};
}

void Transform::CopyLocal(const Transform& other) {
    local_position_ = other.local_position_;
    local_rotation_ = other.local_rotation_;
    local_scale_ = other.local_scale_;
}

}  // namespace engine
