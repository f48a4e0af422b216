#pragma once

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class World;

// Orthographic camera looking down -z at its object's x, y. orthographicSize is half the visible
// height in world units; the width follows the screen's aspect. Screen points are pixels with a
// bottom-left origin.
class Camera : public Component {
public:
    static constexpr const char* kTypeName = "Camera";
    static constexpr const char* kMainTag = "MainCamera";
    static void DescribeFields(ComponentTypeBuilder<Camera>& type);

    float orthographicSize() const { return orthographic_size_; }
    void SetOrthographicSize(float size) { orthographic_size_ = size > 0.f ? size : orthographic_size_; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }

    // On a screen of `screen` pixels.
    Vector2 WorldToScreenPoint(Vector3 world, Vector2 screen) const;
    Vector3 ScreenToWorldPoint(Vector2 pixel, Vector2 screen) const;
    // Pixels per world unit on that screen.
    float PixelsPerUnit(Vector2 screen) const;

    // The camera on the active object tagged "MainCamera"; null when there is none.
    static Camera* Main(const World& world);

private:
    float orthographic_size_ = 5.f;
    Color background_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
