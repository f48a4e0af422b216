/*
 * Lists a scene's root objects and finds objects by slash-separated path, passing over roots that
 * are destroyed but still held.
 */
#include "engine/scene.h"

#include "engine/object.h"

namespace engine {

Scene::Scene(std::string name, uint64_t id) : name_(std::move(name)), id_(id) {}

Scene::~Scene() = default;

std::vector<Object*> Scene::GetRootObjects() const {
    std::vector<Object*> out;
    for (const auto& r : roots_) {
        if (!r->destroyed()) out.push_back(r.get());
    }
    return out;
}

Object* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->destroyed() || r->name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // Roots may share a name, so a miss below one moves on to the next.
        if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
