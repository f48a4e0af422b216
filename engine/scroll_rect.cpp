#include "engine/scroll_rect.h"

#include <algorithm>
#include <array>

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

namespace {

// The content's rect in the viewport's local units.
Rect ContentInView(const RectTransform& content, const RectTransform& view) {
    const Rect r = content.rect();
    const Vector3 a = view.transform().InverseTransformPoint(content.transform().TransformPoint({r.x, r.y, 0.f}));
    const Vector3 b = view.transform().InverseTransformPoint(content.transform().TransformPoint({r.xMax(), r.yMax(), 0.f}));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void ScrollRect::DescribeFields(ComponentTypeBuilder<ScrollRect>& type) {
    type.Reference("content", &ScrollRect::content)
        .Reference("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical);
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
    if (horizontal) shift.x = (view.x - std::clamp(position.x, 0.f, 1.f) * (inner.width - view.width)) - inner.x;
    if (vertical) shift.y = (view.y - std::clamp(position.y, 0.f, 1.f) * (inner.height - view.height)) - inner.y;
    // The shift is in viewport units; move the content's world position by it.
    const Vector3 origin = v->transform().TransformPoint({0.f, 0.f, 0.f});
    const Vector3 moved = v->transform().TransformPoint({shift.x, shift.y, 0.f});
    c->transform().SetPosition(c->transform().position() + (moved - origin));
}

}  // namespace engine
