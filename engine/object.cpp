/*
 * Keeps the object tree consistent while objects are activated, moved, reordered and searched. The
 * World makes the actual links: attaching, detaching and activation are delegated to it, and the
 * methods here check the request first and hand over ownership. A parent's child list or a scene's
 * root list holds the owning pointer, so its order is also the sibling order. A destroyed object
 * refuses changes of activation, place and components.
 */
#include "engine/object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {
    handle_ = world.Allocate(this);
    creation_number_ = world.NextCreationNumber();
    ++world.live_objects_;
}

// Children and then components are cleared by hand while this object's handle is still allocated.
// Left to the automatic destruction of members, they would go only after the handle was released.
Object::~Object() {
    children_.clear();
    components_.clear();
    if (handle_) {
        world_->Release(handle_);
        --world_->live_objects_;
    }
}

void Object::SetActive(bool active) {
    if (destroyed_ || active_self_ == active) return;
    active_self_ = active;
    Object* roots[] = {this};
    world_->RefreshActivation(roots);
}

bool Object::SetParent(Object* parent, bool keep_world) {
    if (destroyed_ || (parent && parent->destroyed_)) {
        Log::Warn("world", "SetParent on a destroyed object refused: '" + name_ + "'");
        return false;
    }
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Warn("world", "SetParent would make a cycle: '" + name_ + "' refused");
        return false;
    }
    // With a null parent, an object that is already a root still moves if it sits in a scene other
    // than the active one.
    Scene* target_scene = parent ? parent->scene_ : world_->activeScene();
    if (parent == parent_ && (parent || scene_ == target_scene)) return true;
    if (!parent && !target_scene) {
        Log::Error("world", "SetParent(null) without an active scene: '" + name_ + "' refused");
        return false;
    }
    // World values are read before the detach, while the old parent chain still defines them.
    const Vector3 position = transform_.position();
    const Quaternion rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    // From here until the attach, self is the only owner of this object, so nothing may return in
    // between.
    std::unique_ptr<Object> self = world_->Detach(*this);
    if (parent) {
        world_->AttachChild(std::move(self), *parent);
    } else {
        world_->AttachRoot(std::move(self), target_scene);
    }
    if (keep_world) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent
        // scale is 0 keeps the world value instead of dividing.
        const Vector3 parent_scale = parent ? parent->transform_.lossyScale() : Vector3{1.f, 1.f, 1.f};
        const auto divide = [](float a, float b) { return b == 0.f ? a : a / b; };
        transform_.SetLocalScale(
            {divide(scale.x, parent_scale.x), divide(scale.y, parent_scale.y), divide(scale.z, parent_scale.z)});
    }
    Object* roots[] = {this};
    world_->RefreshActivation(roots);
    return true;
}

size_t Object::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i) {
            if (parent_->children_[i].get() == this) return i;
        }
    } else if (scene_) {
        for (size_t i = 0; i < scene_->roots_.size(); ++i) {
            if (scene_->roots_[i].get() == this) return i;
        }
    }
    return 0;
}

void Object::SetSiblingIndex(size_t index) {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (scene_) {
        list = &scene_->roots_;
    }
    if (!list || destroyed_) return;
    const size_t from = siblingIndex();
    // The index counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Larger values are clamped to the end, which SetAsLastSibling relies on.
    index = std::min(index, list->size() - 1);
    if (from == index) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Object::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }

bool Object::IsChildOf(const Object& ancestor) const {
    for (const Object* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Each step takes the first live child of that name and does not backtrack, so a second "Panel" is
// not tried when the first lacks "Close". An empty path returns this object.
Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : current->children_) {
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
    if (destroyed_) {
        Log::Warn("world", "AddComponent on a destroyed object refused: '" + name_ + "'");
        return nullptr;
    }
    Component* raw = component.get();
    world_->AttachComponent(*this, std::move(component));
    return raw;
}

}  // namespace engine
