#pragma once

#include "engine/base/math.h"

namespace engine {

class Object;

// A transform's world placement, worked out once for several points.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;  // lossy

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
};

// Placement of an object relative to its parent: position, rotation and scale.
// World values compose up the parent chain; lossy scale ignores skew from rotated parents.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *owner_; }

    Vector3 localPosition() const { return local_position_; }
    Quaternion localRotation() const { return local_rotation_; }
    Vector3 localScale() const { return local_scale_; }
    void SetLocalPosition(Vector3 p) { local_position_ = p; }
    void SetLocalRotation(Quaternion q) { local_rotation_ = q; }
    void SetLocalScale(Vector3 s) { local_scale_ = s; }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);

    // Unit axes in world space; writing one turns the object so that axis points along `v`.
    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    void SetRight(Vector3 v);
    void SetUp(Vector3 v);
    void SetForward(Vector3 v);

    Vector3 TransformPoint(Vector3 local) const { return worldPose().TransformPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return worldPose().InverseTransformPoint(world); }
    // World position, rotation and lossy scale in one walk up the parents.
    WorldPose worldPose() const;

    // Copies the local values of another transform.
    void CopyLocal(const Transform& other);

private:
    const Transform* parent() const;

    Object* owner_;
    Vector3 local_position_{};
    Quaternion local_rotation_{};
    Vector3 local_scale_{1.f, 1.f, 1.f};
};

}  // namespace engine
