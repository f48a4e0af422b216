/*
 * Converts a screen position into a world point and finds the card or pile under it. Both pick
 * methods go through HitsAt, which projects the point with ScreenToWorld and filters the overlap
 * query, so they agree on what counts as a hit. They differ in the choice: cards compare sorting
 * order, piles take the first match. No state is kept between calls.
 */
#include "rule/table_pointer.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "table/card_object.h"
#include "table/slot_object.h"

namespace Client::Rule {

namespace {

constexpr const char* kCategory = "TablePointer";

// Drawable pixels, as the pointer and the renderer use them.
std::optional<engine::Vector2> ScreenSize() {
    // The engine's own size comes first; Screen is asked only when there is no current engine.
    if (const engine::Engine* e = engine::Engine::Current()) {
        return engine::Vector2{static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
    }
    if (const engine::Screen* screen = engine::Screen::Current()) return screen->size();
    return std::nullopt;
}

// The touch areas under the point, in the overlap query's order, without those whose maximum edge
// the point lies on.
std::vector<engine::BoxCollider2D*> HitsAt(const engine::World& world, engine::Vector3 screen_position) {
    const std::optional<engine::Vector3> point = TablePointer::ScreenToWorld(world, screen_position);
    if (!point) return {};
    const engine::Vector2 p = point->xy();
    std::vector<engine::BoxCollider2D*> hits = engine::OverlapPointAll(world, p);
    std::erase_if(hits, [p](const engine::BoxCollider2D* box) {
        const engine::Rect r = box->worldBounds();
        // A box from x 0 to 10 keeps a point at 0 and drops one at 10, which belongs to a
        // neighbour starting there.
        return p.x >= r.xMax() || p.y >= r.yMax();
    });
    return hits;
}

}  // namespace

engine::Vector3 TablePointer::ScreenPosition() {
    const engine::Input* input = engine::Input::Current();
    return input ? engine::Vector3{input->pointerPosition()} : engine::Vector3{};
}

std::optional<engine::Vector3> TablePointer::ScreenToWorld(const engine::World& world,
                                                           engine::Vector3 screen_position) {
    const engine::Camera* camera = engine::Camera::Main(world);
    const std::optional<engine::Vector2> screen = ScreenSize();
    if (!camera || !screen) {
        // Picking can run again and again while the camera is missing, so the error is logged once
        // and not on each call.
        engine::Log::Once("TablePointer.no-camera", engine::LogLevel::Error, kCategory,
                          "no main camera or screen: the pointer is nowhere on the table");
        return std::nullopt;
    }
    return camera->ScreenToWorldPoint(screen_position.xy(), *screen);
}

Object::CardObject* TablePointer::PickCard(const engine::World& world, engine::Vector3 screen_position) {
    Object::CardObject* picked = nullptr;
    for (engine::BoxCollider2D* box : HitsAt(world, screen_position)) {
        auto* card = box->object().GetComponent<Object::CardObject>();
        if (!card || !card->owner()) continue;
        // The strict comparison keeps the earlier card on a tie: orders 3, 7, 7 end on the first
        // 7.
        if (!picked || card->sortingOrder() > picked->sortingOrder()) picked = card;
    }
    return picked;
}

Object::SlotObject* TablePointer::PickSlot(const engine::World& world, engine::Vector3 screen_position) {
    for (engine::BoxCollider2D* box : HitsAt(world, screen_position)) {
        auto* slot = box->object().GetComponent<Object::SlotObject>();
        if (slot && slot->owner()) return slot;
    }
    return nullptr;
}

}  // namespace Client::Rule
