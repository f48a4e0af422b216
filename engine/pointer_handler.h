#pragma once

#include "engine/base/math.h"
#include "engine/handle.h"

namespace engine {

class Object;

struct PointerEventData {
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 delta;     // drags: pixels moved since the last drag event
    Vector2 scroll;    // wheel: notches turned (y > 0: away from the user)
    Ref<Object> pressed;
    // A release sent because focus was lost or the app paused while pressed; never a click.
    bool cancelled = false;
};

// Interfaces a component implements to take part in UI pointer dispatch.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A drag starts once a press has moved kDragThreshold pixels; the press then clicks nothing.
class DragHandler {
public:
    static constexpr float kDragThreshold = 10.f;
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& event) = 0;
};

}  // namespace engine
