/*
 * Derives a collider's world box from its transform on every call, so nothing needs refreshing
 * after a move. OverlapPointAll walks the world's objects and tests each usable collider against
 * that box.
 */
#include "engine/box_collider_2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/math_json.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void BoxCollider2D::DescribeFields(ComponentTypeBuilder<BoxCollider2D>& type) {
    type.Field("size", &BoxCollider2D::size_).Field("offset", &BoxCollider2D::offset_);
}

Rect BoxCollider2D::worldBounds() const {
    const Transform& t = transform();
    // For a turn about z, this component is the sine of half the angle, so the limit allows about
    // 0.01 degrees.
    assert(std::abs(t.rotation().z) < 1e-4f && "box colliders are axis-aligned");
    const Vector3 scale = t.lossyScale();
    const Vector3 centre = t.TransformPoint(Vector3{offset_});
    // A mirrored object has negative scale; the absolute value keeps the size positive, so size 2
    // at scale -1.5 gives 3.
    const float w = std::abs(size_.x * scale.x);
    const float h = std::abs(size_.y * scale.y);
    return {centre.x - w / 2.f, centre.y - h / 2.f, w, h};
}

bool BoxCollider2D::OverlapPoint(Vector2 world_point) const { return worldBounds().Contains(world_point); }

std::vector<BoxCollider2D*> OverlapPointAll(const World& world, Vector2 world_point) {
    std::vector<BoxCollider2D*> hits;
    world.ForEachObject([&](Object& o) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        for (BoxCollider2D* c : o.GetComponents<BoxCollider2D>()) {
            if (c->enabled() && !c->destroyed() && c->OverlapPoint(world_point)) hits.push_back(c);
        }
    });
    // Stability keeps colliders of one object in component order.
    std::stable_sort(hits.begin(), hits.end(), [](const BoxCollider2D* a, const BoxCollider2D* b) {
        return a->object().creationNumber() < b->object().creationNumber();
    });
    return hits;
}

}  // namespace engine
