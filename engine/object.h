#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/transform.h"

namespace engine {

class Component;
class Scene;
class World;

// A scene object: name, tag, active flag, transform, ordered children and components.
// Objects are created and destroyed through the World; the World, a scene or a parent owns them.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    // Global creation number, used for every tie-break.
    uint64_t creationNumber() const { return creation_number_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Own flag, and the effective one (own AND parent's effective, and placed in a live scene).
    bool activeSelf() const { return active_self_; }
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    // No-op when the flag is unchanged. Wakes the subtree on its first activation.
    void SetActive(bool active);

    // True from the Destroy call on; such an object is out of every query.
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    // Null parent: the root of the active scene. keep_world keeps the world placement, otherwise the
    // local values. Refused (false) for cycles and destroyed objects.
    bool SetParent(Object* parent, bool keep_world = true);
    size_t childCount() const { return children_.size(); }
    Object* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    size_t siblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object& ancestor) const;
    // Path of child names relative to this object ("Panel/Close"); inactive children included.
    Object* FindChild(std::string_view path) const;

    // Null for templates, which are never awake.
    Scene* scene() const { return scene_; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    // This object first, then its descendants pre-order.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = true) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    size_t componentCount() const { return components_.size(); }
    Component* component(size_t index) const { return index < components_.size() ? components_[index].get() : nullptr; }

    World& world() const { return *world_; }

private:
    friend class World;
    friend class Scene;
    Object(World& world, std::string name);
    Component* AttachComponent(std::unique_ptr<Component> component);

    World* world_;
    Handle handle_;
    uint64_t creation_number_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroyed_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/component.h"
#include "engine/component_cast.h"

namespace engine {

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    RegisterComponentType<T>();
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    return static_cast<T*>(AttachComponent(std::move(component)));
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_) {
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed()) continue;
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

}  // namespace engine
