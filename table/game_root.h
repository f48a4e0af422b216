#pragma once

namespace engine {
class Object;
class Scene;
class World;
}  // namespace engine

namespace Client::Object {

// The table's root object: at the world origin with unit scale and no rotation, so that world
// and table units agree. Piles, groups and every card in no pile hang below it.
struct GameRoot {
    static constexpr const char* kTag = "GameRoot";
    static constexpr const char* kName = "GameRoot";

    static engine::Object* Create(engine::World& world, engine::Scene& scene);
    // The active object tagged "GameRoot"; null when none.
    static engine::Object* Find(const engine::World& world);
};

}  // namespace Client::Object
