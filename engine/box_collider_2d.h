#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class World;

// An axis-aligned box: size and offset in the object's local units. The world box follows the
// object's position and lossy scale (a card flipping through scale x 0 shrinks with it).
class BoxCollider2D : public Component {
public:
    static constexpr const char* kTypeName = "BoxCollider2D";
    static void DescribeFields(ComponentTypeBuilder<BoxCollider2D>& type);

    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }

    Rect worldBounds() const;
    // Boundary inclusive.
    bool OverlapPoint(Vector2 world_point) const;

private:
    Vector2 size_{1.f, 1.f};
    Vector2 offset_{};
};

// Every enabled collider on a live, active object that contains the point (boundary inclusive),
// in creation order of their objects (then component order).
std::vector<BoxCollider2D*> OverlapPointAll(const World& world, Vector2 world_point);

}  // namespace engine
