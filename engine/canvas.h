#pragma once

#include <cstdint>
#include <span>

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// A screen-space UI surface. Canvases with a negative sortingOrder draw before the world, the
// others after it; ties by creation. Its area is the screen divided by the CanvasScaler's scale
// factor (1 without one), centred: canvas units have their origin at the screen centre.
class Canvas : public Component {
public:
    static constexpr const char* kTypeName = "Canvas";
    static void DescribeFields(ComponentTypeBuilder<Canvas>& type);

    int32_t sortingOrder() const { return sorting_order_; }
    void SetSortingOrder(int32_t order) { sorting_order_ = order; }

    // Screen pixels: from the current Screen; without one, the size last drawn at (1080x1920 at first).
    static Vector2 screenSize();
    static void SetDrawSize(Vector2 size);
    float scaleFactor() const;
    Vector2 size() const;
    Vector2 CanvasToScreen(Vector2 canvas_point) const;
    // The same for several points, the scale worked out once.
    void CanvasToScreen(std::span<Vector2> canvas_points) const;
    Vector2 ScreenToCanvas(Vector2 screen_point) const;

private:
    int32_t sorting_order_ = 0;
};

// Scales a canvas so that its reference resolution fits the screen.
class CanvasScaler : public Component {
public:
    // Width and Height match that axis; Blend mixes them by matchWidthOrHeight (0 width, 1 height,
    // in log space); Expand fits the whole reference area (the default); Shrink fills the screen.
    enum class MatchMode { Width, Height, Blend, Expand, Shrink };

    static constexpr const char* kTypeName = "CanvasScaler";
    static void DescribeFields(ComponentTypeBuilder<CanvasScaler>& type);

    Vector2 referenceResolution() const { return reference_resolution_; }
    void SetReferenceResolution(Vector2 resolution);
    MatchMode matchMode() const { return match_mode_; }
    void SetMatchMode(MatchMode mode) { match_mode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m < 0.f ? 0.f : m > 1.f ? 1.f : m; }

    float ScaleFactor(Vector2 screen) const;

private:
    Vector2 reference_resolution_{1080.f, 1920.f};
    MatchMode match_mode_ = MatchMode::Expand;
    float match_ = 0.f;
};

}  // namespace engine
