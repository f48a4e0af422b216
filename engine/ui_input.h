#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/input.h"

namespace engine {

class Object;
class World;
struct PointerEventData;

// UI hit test and pointer dispatch. The hit test takes canvases in draw order, top first, and
// within one the nodes in reverse draw order (the last sibling is on top); only enabled graphics
// with raycastTarget on active nodes count, and a CanvasGroup with blocksRaycasts off drops its
// subtree. A press goes to the top-most hit node that handles pointers, bubbling up to its
// parents; a node under a CanvasGroup with interactable off still blocks but gets nothing. The
// release goes to the pressed node wherever the pointer is; a click follows when the release hits
// the pressed node or a descendant, to every click handler on it in component order. A cancelled
// release (focus loss, pause) never clicks.
// Drags go to the nearest DragHandler at or above the top-most hit of the press: once the pointer
// has moved DragHandler::kDragThreshold pixels from the press, it gets OnBeginDrag, then OnDrag per
// move and OnEndDrag at the release, and the press no longer clicks. A wheel turn goes to the
// nearest ScrollHandler at or above the top-most interactable hit under the pointer.
class UiInput {
public:
    struct Hit {
        Object* object = nullptr;
        bool interactable = true;
    };

    explicit UiInput(World& world);
    // Subscribes to `input`'s pointer events until destroyed.
    UiInput(World& world, Input& input);
    ~UiInput();
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Every hit at a screen point, top first.
    std::vector<Hit> HitTestAll(Vector2 screen_point) const;

    void Dispatch(const PointerEvent& event);

    Object* pressed() const { return pressed_.get(); }
    bool dragging() const { return dragging_; }

private:
    void Press(const PointerEvent& event, PointerEventData& data);
    void Move(const PointerEvent& event, PointerEventData& data);
    void Release(const PointerEvent& event, PointerEventData& data);
    void Wheel(const PointerEvent& event, PointerEventData& data);

    World& world_;
    Input* input_ = nullptr;
    EventToken token_{};
    Ref<Object> pressed_;
    Ref<Object> drag_target_;
    Vector2 press_position_;
    Vector2 last_position_;
    bool dragging_ = false;
};

}  // namespace engine
