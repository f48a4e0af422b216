/*
 * Scrolls by moving the content's transform; no offset is stored, so the position is measured
 * afresh from the two rects each time. Drags and wheel turns become viewport-unit deltas for
 * ScrollBy, which runs Shift and then Clamp; SetNormalizedPosition works out its own shift and
 * takes the same two steps. Clamp raises onValueChanged, even when nothing moved, as long as
 * content and viewport exist.
 */
#include "engine/scroll_rect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

namespace {

// The content's rect in the viewport's local units.
Rect ContentInView(const RectTransform& content, const RectTransform& view) {
    const Rect r = content.rect();
    // Two opposite corners go through world space, which accounts for the scales of both nodes;
    // min and abs below keep the size positive under a mirroring scale.
    const Vector3 a = view.transform().InverseTransformPoint(content.transform().TransformPoint({r.x, r.y, 0.f}));
    const Vector3 b = view.transform().InverseTransformPoint(content.transform().TransformPoint({r.xMax(), r.yMax(), 0.f}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The shift along one axis that brings [lo, lo + size] back over the view's [view_lo, view_lo +
// view_size]; content smaller than the view rests at `rest_low` (its low edge on the view's) or
// at its high edge.
float ClampShift(float lo, float size, float view_lo, float view_size, bool rest_low) {
    if (size <= view_size) {
        return rest_low ? view_lo - lo : (view_lo + view_size) - (lo + size);
    }
    // The content is larger than the view here, so at most one end can show a gap. For a view
    // 0..100, content 20..320 gives -20, and content -250..50 gives 50 on the next line.
    if (lo > view_lo) return view_lo - lo;
    if (lo + size < view_lo + view_size) return (view_lo + view_size) - (lo + size);
    return 0.f;
}

}  // namespace

void ScrollRect::DescribeFields(ComponentTypeBuilder<ScrollRect>& type) {
    type.Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return object().GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v) return {};
    const Rect view = v->rect();
    const Rect inner = ContentInView(*c, *v);
    // The length hidden on each axis. With view 0..100 and content -150..150, hx is 200 and x is
    // 150 / 200 = 0.75. Content that fits has no range and reports 0, which also avoids dividing
    // by zero.
    const float hx = inner.width - view.width;
    const float hy = inner.height - view.height;
    return {hx > 0.f ? std::clamp((view.x - inner.x) / hx, 0.f, 1.f) : 0.f,
            hy > 0.f ? std::clamp((view.y - inner.y) / hy, 0.f, 1.f) : 0.f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect view = v->rect();
    const Rect inner = ContentInView(*c, *v);
    Vector2 shift{};
    // The reverse of normalizedPosition: the wanted low edge minus the present one. With view
    // 0..100 and content 300 wide, 0.75 puts the low edge at 0 - 0.75 * 200 = -150.
    if (horizontal) shift.x = (view.x - std::clamp(position.x, 0.f, 1.f) * (inner.width - view.width)) - inner.x;
    if (vertical) shift.y = (view.y - std::clamp(position.y, 0.f, 1.f) * (inner.height - view.height)) - inner.y;
    Shift(shift);
    // For content smaller than the view the range above is negative; Clamp then moves it to its
    // resting edge.
    Clamp();
}

void ScrollRect::Shift(Vector2 shift) {
    RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v || (shift.x == 0.f && shift.y == 0.f)) return;
    // The shift is in viewport units; move the content's world position by it.
    const Vector3 origin = v->transform().TransformPoint({0.f, 0.f, 0.f});
    // Subtracting the transformed origin cancels the viewport's own position and leaves just the
    // shift in world space.
    const Vector3 moved = v->transform().TransformPoint({shift.x, shift.y, 0.f});
    c->transform().SetPosition(c->transform().position() + (moved - origin));
}

void ScrollRect::ScrollBy(Vector2 delta) {
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    Shift(delta);
    Clamp();
}

void ScrollRect::Clamp() {
    const RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v) return;
    const Rect view = v->rect();
    const Rect inner = ContentInView(*c, *v);
    Vector2 shift{};
    // Small content rests left on x and, since y runs upward, at the high edge on y.
    if (horizontal) shift.x = ClampShift(inner.x, inner.width, view.x, view.width, true);
    if (vertical) shift.y = ClampShift(inner.y, inner.height, view.y, view.height, false);
    Shift(shift);
    onValueChanged.Raise(normalizedPosition());
}

Vector2 ScrollRect::PixelsPerUnit() const {
    const RectTransform* v = View();
    if (!v) return {1.f, 1.f};
    const Rect view = v->rect();
    const Rect screen = v->screenRect();
    // A rect with no extent falls back to 1, so OnDrag does not divide by zero.
    return {view.width > 0.f && screen.width > 0.f ? screen.width / view.width : 1.f,
            view.height > 0.f && screen.height > 0.f ? screen.height / view.height : 1.f};
}

void ScrollRect::OnBeginDrag(const PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(const PointerEventData& event) {
    // At 2 screen pixels per unit, a 30 pixel drag moves the content 15 units, which keeps it
    // under the pointer.
    const Vector2 ppu = PixelsPerUnit();
    ScrollBy({event.delta.x / ppu.x, event.delta.y / ppu.y});
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData& event) {
    // A wheel turned away from the user shows what lies above (or to the left).
    Vector2 delta{event.scroll.x, -event.scroll.y};
    if (!vertical && horizontal && delta.x == 0.f) delta.x = -event.scroll.y;  // a plain wheel on a row: down shows more
    // With sensitivity 80, scroll.y = -1 makes delta.y 1 and lifts the content 80 units, showing
    // what lies below. x is negated because content must move left to show what lies to the right.
    ScrollBy({-delta.x * scrollSensitivity, delta.y * scrollSensitivity});
}

}  // namespace engine
