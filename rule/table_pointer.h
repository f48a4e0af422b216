#pragma once

#include <optional>

#include "engine/base/math.h"

namespace engine {
class World;
}

namespace Client::Object {
class CardObject;
class SlotObject;
}  // namespace Client::Object

namespace Client::Rule {

// The one pointer as the card table sees it: its screen position, the world point under it
// through the main camera, and the card or pile there. Picking takes each touch area as a
// half-open box (minimum edge in, maximum edge out), so two touching areas never share a point.
class TablePointer {
public:
    // Screen pixels, origin bottom-left; zero without an input system.
    static engine::Vector3 ScreenPosition();
    // None (logged once) without a main camera or a screen size.
    static std::optional<engine::Vector3> ScreenToWorld(const engine::World& world, engine::Vector3 screen_position);
    static std::optional<engine::Vector3> WorldPosition(const engine::World& world) {
        return ScreenToWorld(world, ScreenPosition());
    }

    // The card drawn on top at the screen point: the highest sorting order, the first found on a
    // tie. Only active objects with an enabled touch area count.
    static Object::CardObject* PickCard(const engine::World& world, engine::Vector3 screen_position);
    // The first pile in the overlap query's order.
    static Object::SlotObject* PickSlot(const engine::World& world, engine::Vector3 screen_position);
};

}  // namespace Client::Rule
