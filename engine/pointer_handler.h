#pragma once

#include "engine/base/math.h"
#include "engine/handle.h"

namespace engine {

class Object;

struct PointerEventData {
    Vector2 position;  // screen pixels, bottom-left origin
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

}  // namespace engine
