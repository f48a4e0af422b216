#pragma once

#include <array>
#include <limits>

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Canvas;

// The placement of a UI node inside its parent's rectangle. The anchors are fractions of the
// parent's rect; the pivot is a fraction of the node's own rect. anchoredPosition is the pivot's
// offset from the anchor reference point and is stored in the object's local position, so moving
// the transform (tweens) moves the node. The node's rect is in its own local units, relative to
// its pivot. Under a Canvas object, the parent rect is the canvas area.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    static constexpr const char* kTypeName = "RectTransform";
    static void DescribeFields(ComponentTypeBuilder<RectTransform>& type);

    Vector2 anchorMin() const { return anchor_min_; }
    Vector2 anchorMax() const { return anchor_max_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return size_delta_; }
    // Each setter keeps the anchored position; the local position follows.
    void SetAnchorMin(Vector2 v) { SetAnchors(v, anchor_max_); }
    void SetAnchorMax(Vector2 v) { SetAnchors(anchor_min_, v); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v) { size_delta_ = v; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Places the local position from the anchored position against the parent's current rect
    // (the layout pass, after a parent or screen resize). A local position moved by someone else
    // since the last placement (a tween) counts as a new anchored position.
    void ApplyLayout();

    // Size from the anchors and sizeDelta; for a canvas root, the canvas area.
    Vector2 size() const;
    // Own rect, relative to the pivot, in local units.
    Rect rect() const;
    // Keeps the anchors and sets sizeDelta so that the size along `axis` is `size`.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The root canvas this node draws on; null when there is none.
    Canvas* canvas() const;
    // Corners of the rect (bottom-left, bottom-right, top-right, top-left) in canvas units
    // (origin at the canvas centre) and in screen pixels (bottom-left origin).
    std::array<Vector2, 4> CanvasCorners() const;
    std::array<Vector2, 4> ScreenCorners() const;
    // Bounding box of the screen corners.
    Rect screenRect() const;

private:
    // CanvasCorners on the given canvas (this node's).
    std::array<Vector2, 4> CornersIn(const Canvas* canvas) const;
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void Sync() const;

    mutable Vector2 anchored_{};
    mutable bool synced_ = false;
    mutable Vector2 placed_local_{};  // the local position as last placed
    mutable Vector2 placed_ref_{};    // the anchor reference it was placed against

    Vector2 anchor_min_{0.5f, 0.5f};
    Vector2 anchor_max_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_delta_{100.f, 100.f};
    // Template data: the anchored position to start from (NaN: take it from the local position).
    Vector2 initial_anchored_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
};

class World;
// The layout pass: every node of the loaded scenes, parents first.
void ApplyLayout(const World& world);

}  // namespace engine
