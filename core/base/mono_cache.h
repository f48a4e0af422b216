#pragma once

#include "engine/base/math.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Client::Base {

// Base of the game's scene components: short ways to the object and its transform, and an
// active flag that is only written when it changes.
class MonoCache : public engine::Component {
public:
    engine::Object& gameObject() const { return object(); }

    bool activeSelf() const { return object().activeSelf(); }
    bool activeInHierarchy() const { return object().activeInHierarchy(); }
    // Changes the object's own flag only when it differs.
    void SetActive(bool state);

    engine::Vector3 position() const { return transform().position(); }
    void SetPosition(engine::Vector3 value) { transform().SetPosition(value); }
    engine::Vector3 localPosition() const { return transform().localPosition(); }
    void SetLocalPosition(engine::Vector3 value) { transform().SetLocalPosition(value); }
    engine::Vector3 localScale() const { return transform().localScale(); }
    void SetLocalScale(engine::Vector3 value) { transform().SetLocalScale(value); }
    engine::Quaternion rotation() const { return transform().rotation(); }
    void SetRotation(engine::Quaternion value) { transform().SetRotation(value); }
    engine::Quaternion localRotation() const { return transform().localRotation(); }
    void SetLocalRotation(engine::Quaternion value) { transform().SetLocalRotation(value); }
    engine::Vector3 forward() const { return transform().forward(); }
    void SetForward(engine::Vector3 value) { transform().SetForward(value); }
    engine::Vector3 right() const { return transform().right(); }
    void SetRight(engine::Vector3 value) { transform().SetRight(value); }
    engine::Vector3 up() const { return transform().up(); }
    void SetUp(engine::Vector3 value) { transform().SetUp(value); }

    engine::Object* parent() const { return object().parent(); }
    // Re-parents and keeps the world placement.
    void SetParentKeepWorld(engine::Object* parent) { object().SetParent(parent, true); }
    // Re-parents and takes the parent's frame exactly (zero position, no rotation, unit scale).
    void SetParent(engine::Object* parent);
};

}  // namespace Client::Base
