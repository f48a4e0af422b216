/*
 * Works out where a UI node sits and how large it is, from anchors, pivot and sizeDelta against
 * the parent's rect. Sizes and rects are not cached: each query walks up through the parents, so a
 * resized parent shows at once. Positions are different: they are written to the transform by
 * SetAnchoredPosition and go stale until the layout pass places them again. Sync compares the
 * transform with the last placement to notice moves made from outside. Corners go from local units
 * to canvas units, then to screen pixels.
 */
#include "engine/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math_json.h"
#include "engine/canvas.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void RectTransform::DescribeFields(ComponentTypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchor_min_)
        .Field("anchorMax", &RectTransform::anchor_max_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::size_delta_)
        .Field("anchoredPosition", &RectTransform::initial_anchored_);
}

// A canvas of 800 by 600 gives (-400, -300, 800, 600), centred on its origin. With no usable
// parent the rect is empty, so anchors add nothing and the size is just sizeDelta.
Rect RectTransform::ParentRect() const {
    const Object* parent = object().parent();
    if (!parent) return {};
    if (const Canvas* c = parent->GetComponent<Canvas>()) {
        const Vector2 s = c->size();
        return {-s.x / 2.f, -s.y / 2.f, s.x, s.y};
    }
    if (const RectTransform* p = parent->GetComponent<RectTransform>()) return p->rect();
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect p = ParentRect();
    // The point at the pivot's fraction between the anchors. With a parent from x -100, 200 wide,
    // anchors 0 and 1 and pivot 0.25, it is -100 + 200 * 0.25 = -50. When both anchors are equal
    // the pivot drops out.
    const Vector2 a{anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x,
                    anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y};
    return {p.x + p.width * a.x, p.y + p.height * a.y};
}

// Runs inside a const getter, which is why the members it updates are mutable.
void RectTransform::Sync() const {
    const Vector2 local = transform().localPosition().xy();
    // The template's position wins over the transform's on the first look; the transform itself
    // moves only at the next placement.
    if (!synced_ && !std::isnan(initial_anchored_.x)) {
        anchored_ = initial_anchored_;
        placed_ref_ = AnchorReference();
        placed_local_ = local;
        synced_ = true;
    } else if (!synced_) {
        anchored_ = local - AnchorReference();
        synced_ = true;
    } else if (!(local == placed_local_)) {
        // Moved by someone else since the last look: a new anchored position, and a new place to
        // compare with, so a move back to where it was is seen too.
        anchored_ = local - placed_ref_;
        // Measured from the old reference, so a parent resize is not taken for a move: placed at
        // 110 against 100, then tweened to 130, the node goes from 10 to 30.
        placed_local_ = local;
    }
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    synced_ = true;
    anchored_ = position;
    placed_ref_ = AnchorReference();
    // Remembered so that the next Sync does not mistake this placement for an outside move.
    placed_local_ = placed_ref_ + position;
    // Layout works in x and y only; depth is kept.
    const float z = transform().localPosition().z;
    transform().SetLocalPosition({placed_local_.x, placed_local_.y, z});
}

void RectTransform::ApplyLayout() {
    // A canvas node's area comes from the canvas itself, so it is not placed against a parent.
    if (object().GetComponent<Canvas>()) return;
    // Looks redundant but is not: the read first takes in any outside move, then the write uses
    // the parent's current rect.
    SetAnchoredPosition(anchoredPosition());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Read before the anchors change, since the reference point depends on them.
    const Vector2 kept = anchoredPosition();
    anchor_min_ = min;
    anchor_max_ = max;
    SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 v) {
    // Between stretched anchors the pivot moves the reference point, so the node has to be placed
    // again.
    const Vector2 kept = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(kept);
}

Vector2 RectTransform::size() const {
    if (const Canvas* c = object().GetComponent<Canvas>()) return c->size();
    const Rect p = ParentRect();
    // Parent width 200, anchors 0 and 1 and sizeDelta -20 give 180.
    return {p.width * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
            p.height * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    const Vector2 pivot = object().GetComponent<Canvas>() ? Vector2{0.5f, 0.5f} : pivot_;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect p = ParentRect();
    if (axis == Axis::Horizontal) {
        // The inverse of size(): for 150 in a parent 200 wide with anchors 0 and 0.5, sizeDelta
        // becomes 50.
        size_delta_.x = size - p.width * (anchor_max_.x - anchor_min_.x);
    } else {
        size_delta_.y = size - p.height * (anchor_max_.y - anchor_min_.y);
    }
}

Canvas* RectTransform::canvas() const {
    // Starts at the node itself, so a canvas node finds its own canvas.
    for (const Object* o = &object(); o; o = o->parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const { return CornersIn(canvas()); }

std::array<Vector2, 4> RectTransform::CornersIn(const Canvas* c) const {
    const Rect r = rect();
    const std::array<Vector2, 4> local{Vector2{r.x, r.y}, Vector2{r.xMax(), r.y}, Vector2{r.xMax(), r.yMax()},
                                       Vector2{r.x, r.yMax()}};
    // On the canvas node itself, local units are already canvas units; without a canvas there is
    // nothing to convert to.
    if (!c || &c->object() == &object()) return local;
    std::array<Vector2, 4> out;
    const WorldPose own = transform().worldPose();
    const WorldPose root = c->transform().worldPose();
    // Going through world space brings in the rotation and scale of the nodes in between.
    for (size_t i = 0; i < 4; ++i) out[i] = root.InverseTransformPoint(own.TransformPoint(Vector3{local[i]})).xy();
    return out;
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    const Canvas* c = canvas();
    std::array<Vector2, 4> corners = CornersIn(c);
    if (c) c->CanvasToScreen(corners);
    return corners;
}

Rect RectTransform::screenRect() const {
    const auto c = ScreenCorners();
    // Starts from a real corner rather than zero, which would stretch the box to the screen
    // origin.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void ApplyLayout(const World& world) {
    world.ForEachObject([](Object& o) {
        // Objects without a RectTransform are left alone.
        if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->ApplyLayout();
    });
}

}  // namespace engine
