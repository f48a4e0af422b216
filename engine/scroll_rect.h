#pragma once

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer_handler.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class RectTransform;

// A content node moved inside a viewport by drags and the mouse wheel, and always clamped so the
// content covers the viewport (content smaller than the viewport rests at its top-left).
// normalizedPosition x runs 0 (left end shown) to 1 (right end), y 0 (bottom) to 1 (top). The
// viewport is this node when none is set. Hits reach the scroll view through a graphic on the
// viewport or the content (a clear Image will do).
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    static constexpr const char* kTypeName = "ScrollRect";
    static void DescribeFields(ComponentTypeBuilder<ScrollRect>& type);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // Viewport units moved per wheel notch.
    float scrollSensitivity = 80.f;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by `delta` viewport units along the enabled axes, then clamps.
    void ScrollBy(Vector2 delta);
    // Brings the content back inside its limits (after a resize of the content or the viewport).
    void Clamp();
    bool isDragging() const { return dragging_; }

    // The normalized position after every move.
    Event<Vector2> onValueChanged;

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    RectTransform* View() const;
    // Moves the content by `shift` viewport units, unclamped.
    void Shift(Vector2 shift);
    // Screen pixels per viewport unit, per axis.
    Vector2 PixelsPerUnit() const;

    bool dragging_ = false;
};

}  // namespace engine
