#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class World;

enum class LoadSceneMode { Single, Additive };

// What a caller may keep of a scene: its name and id (look it up again with World::FindScene).
struct SceneRef {
    std::string name;
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SceneRef&) const = default;
};

// A loaded scene: a name, a unique id and its root objects. Owned by the World.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }
    SceneRef ref() const { return SceneRef{name_, id_}; }
    // Woken and not being unloaded.
    bool isLoaded() const { return live_ && !unloading_; }
    // Never unloaded by a Single load.
    bool persistent() const { return persistent_; }
    void SetPersistent(bool persistent) { persistent_ = persistent; }

    size_t rootCount() const { return roots_.size(); }
    Object* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    std::vector<Object*> GetRootObjects() const;
    // "Root/Child/Leaf", inactive objects included.
    Object* Find(std::string_view path) const;

private:
    friend class World;
    friend class Object;
    Scene(std::string name, uint64_t id);

    std::string name_;
    uint64_t id_;
    bool live_ = false;
    bool unloading_ = false;
    bool persistent_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine
