#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/handle.h"
#include "engine/input.h"

namespace engine {

class Object;
class World;

// UI hit test and pointer dispatch. The hit test takes canvases in draw order, top first, and
// within one the nodes in reverse draw order (the last sibling is on top); only enabled graphics
// with raycastTarget on active nodes count, and a CanvasGroup with blocksRaycasts off drops its
// subtree. A press goes to the top-most hit node that handles pointers, bubbling up to its
// parents; a node under a CanvasGroup with interactable off still blocks but gets nothing. The
// release goes to the pressed node wherever the pointer is; a click follows when the release hits
// the pressed node or a descendant, to every click handler on it in component order. A cancelled
// release (focus loss, pause) never clicks.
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

private:
    World& world_;
    Input* input_ = nullptr;
    EventToken token_{};
    Ref<Object> pressed_;
};

}  // namespace engine
