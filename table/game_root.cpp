/*
 * Creates the table's root object and finds it again by its tag; no pointer is kept, so each Find
 * searches the world anew.
 */
#include "table/game_root.h"

#include "engine/object.h"
#include "engine/world.h"

namespace Client::Object {

engine::Object* GameRoot::Create(engine::World& world, engine::Scene& scene) {
    engine::Object* root = world.CreateObjectIn(scene, kName);
    if (!root) return nullptr;
    root->SetTag(kTag);
    root->transform().SetLocalPosition({});
    root->transform().SetLocalScale({1.f, 1.f, 1.f});
    return root;
}

engine::Object* GameRoot::Find(const engine::World& world) { return world.FindWithTag(kTag); }

}  // namespace Client::Object
