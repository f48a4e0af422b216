/*
 * Turns pointer events into handler calls on canvas objects. Dispatch routes each event by type,
 * and a press hit-tests the canvases and remembers two targets, one for press and click and one
 * for dragging. Moves and releases go to those remembered targets, wherever the pointer is by
 * then, while the wheel looks up its receiver afresh. Only the frontmost hit counts, so a
 * non-interactable object in front blocks what lies behind it. There is one set of press state,
 * and a new press replaces it.
 */
#include "engine/ui_input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/pointer_handler.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// One node of a canvas for the hit test: whether it is interactable, and the screen rect hits
// are limited to by the masks above it (none: unlimited).
struct Node {
    Object* object;
    bool interactable;
    std::optional<Rect> clip;
};

// Pre-order of a canvas's active nodes that are not under a non-blocking group.
void Collect(Object& o, bool interactable, std::optional<Rect> clip, std::vector<Node>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        // A disabled group has no effect. An enabled one that does not block raycasts drops the
        // whole subtree, and a nested group can take interactability away but not give it back.
        if (!g->enabled()) continue;
        if (!g->blocksRaycasts) return;
        interactable = interactable && g->interactable;
    }
    clip = MaskClip(o, clip);
    // Parents go in before children and earlier siblings before later ones; HitTestAll relies on
    // this order when it reads the list backwards.
    out.push_back({&o, interactable, clip});
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), interactable, clip, out);
}

// Clip, rect and graphic must all agree. A node without a RectTransform is no target itself, but
// its children are still collected and tested.
bool IsTarget(const Node& node, Vector2 p) {
    const Object& o = *node.object;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    if (node.clip && !node.clip->Contains(p)) return false;
    bool target = false;
    for (const Graphic* g : o.GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget());
    return target && rt->screenRect().Contains(p);
}

// Drag and scroll handlers do not count here, so a press passes over an object that has only those
// and goes on to its parents.
bool Handles(const Object& o) {
    for (size_t i = 0; i < o.componentCount(); ++i) {
        const Component* c = o.component(i);
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<const PointerDownHandler*>(c) || dynamic_cast<const PointerUpHandler*>(c) ||
            dynamic_cast<const PointerClickHandler*>(c)) {
            return true;
        }
    }
    return false;
}

// `from` or its nearest parent with a live handler of type H.
template <class H>
Object* Nearest(Object* from) {
    for (Object* o = from; o; o = o->parent()) {
        for (size_t i = 0; i < o->componentCount(); ++i) {
            const Component* c = o->component(i);
            if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<const H*>(c)) return o;
        }
    }
    return nullptr;
}

// Calls `fn` on each live handler of type H on `o`, in component order, over a snapshot.
template <class H, class F>
void Each(Object& o, F fn) {
    // Handlers can destroy or disable components, including ones still waiting in this list, so
    // refs are kept and each one is checked again just before its call.
    std::vector<Ref<Component>> targets;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        if (!c->destroyed() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
    }
    for (const auto& ref : targets) {
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
}

}  // namespace

UiInput::UiInput(World& world) : world_(world) {}

UiInput::UiInput(World& world, Input& input) : world_(world), input_(&input) {
    // The callback captures `this`, so it must be removed before this object goes away. The
    // destructor does that through input_, which means the Input has to outlive this object.
    token_ = input.onPointer.Add([this](const PointerEvent& e) { Dispatch(e); });
}

UiInput::~UiInput() {
    if (input_) input_->onPointer.Remove(token_);
}

// Returns hits from front to back, including non-interactable ones; the callers decide what those
// mean.
std::vector<UiInput::Hit> UiInput::HitTestAll(Vector2 p) const {
    std::vector<Canvas*> canvases;
    world_.ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.GetComponent<Canvas>();
        if (!c || !c->enabled()) return;
        // A canvas below another is skipped, since Collect reaches its nodes from the outer one
        // and they would otherwise be listed twice.
        for (const Object* up = o.parent(); up; up = up->parent()) {
            if (up->GetComponent<Canvas>()) return;
        }
        canvases.push_back(c);
    });
    // Higher sorting order comes first, and the newer canvas wins a tie: orders 5, 0, 0 with
    // creation numbers 1, 2, 3 are tested as 1, 3, 2.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return std::make_pair(a->sortingOrder(), a->object().creationNumber()) >
               std::make_pair(b->sortingOrder(), b->object().creationNumber());
    });
    std::vector<Hit> hits;
    std::vector<Node> nodes;
    for (Canvas* c : canvases) {
        nodes.clear();
        Collect(c->object(), true, std::nullopt, nodes);
        // Later siblings and deeper children come first in the reversed list, so they cover what
        // precedes them.
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (IsTarget(*it, p)) hits.push_back({it->object, it->interactable});
        }
    }
    return hits;
}

void UiInput::Dispatch(const PointerEvent& event) {
    PointerEventData data;
    data.position = event.position;
    data.cancelled = event.cancelled;
    switch (event.type) {
        case PointerEvent::Type::Move: Move(event, data); return;
        case PointerEvent::Type::Down: Press(event, data); return;
        case PointerEvent::Type::Up: Release(event, data); return;
        case PointerEvent::Type::Wheel: Wheel(event, data); return;
    }
}

void UiInput::Press(const PointerEvent& event, PointerEventData& data) {
    // Cleared before the hit test, so that a press on nothing leaves no target from an earlier
    // one.
    pressed_.Reset();
    drag_target_.Reset();
    dragging_ = false;
    press_position_ = last_position_ = event.position;
    const auto hits = HitTestAll(event.position);
    if (hits.empty() || !hits.front().interactable) return;
    Object* target = hits.front().object;
    // Searched from the hit object, not from the press target, so the two can differ: a button
    // inside a draggable list takes the press while the list takes the drag.
    drag_target_ = Nearest<DragHandler>(target);
    while (target && !Handles(*target)) target = target->parent();
    if (!target) return;
    // Stored before the handlers run, so the event data and the later release refer to the same
    // object.
    pressed_ = target;
    data.pressed = pressed_;
    Each<PointerDownHandler>(*target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiInput::Move(const PointerEvent& event, PointerEventData& data) {
    Object* target = drag_target_.get();
    if (!target) return;
    data.pressed = pressed_;
    if (!dragging_) {
        const Vector2 moved = event.position - press_position_;
        // Compares squares to avoid a root. Until the threshold is reached nothing is sent and
        // last_position_ stays at the press.
        if (moved.x * moved.x + moved.y * moved.y < DragHandler::kDragThreshold * DragHandler::kDragThreshold) return;
        dragging_ = true;
        // The drag begins at the press position, and the first OnDrag then covers the whole
        // distance so far: pressed at (10, 10) and now at (30, 10), the delta is (20, 0).
        data.position = press_position_;
        Each<DragHandler>(*target, [&](DragHandler& h) { h.OnBeginDrag(data); });
        data.position = event.position;
        last_position_ = press_position_;
    }
    data.delta = event.position - last_position_;
    last_position_ = event.position;
    // Fetched again because OnBeginDrag may have destroyed the target.
    if (Object* live = drag_target_.get()) Each<DragHandler>(*live, [&](DragHandler& h) { h.OnDrag(data); });
}

void UiInput::Release(const PointerEvent& event, PointerEventData& data) {
    // The drag state is reset before any handler runs, and the old value still decides on
    // OnEndDrag and the click below.
    const bool was_dragging = std::exchange(dragging_, false);
    if (Object* drag = drag_target_.get(); drag && was_dragging) {
        data.delta = event.position - last_position_;
        Each<DragHandler>(*drag, [&](DragHandler& h) { h.OnEndDrag(data); });
    }
    drag_target_.Reset();
    Object* target = pressed_.get();
    // This copy outlives the reset of pressed_ and shows, after OnPointerUp, whether the target
    // still exists.
    const Ref<Object> pressed = pressed_;
    pressed_.Reset();
    if (!target) return;
    data.delta = {};
    data.pressed = pressed;
    Each<PointerUpHandler>(*target, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // OnPointerUp is sent even for a cancelled press or after a drag; the click is not.
    if (event.cancelled || was_dragging || !pressed.get()) return;
    const auto hits = HitTestAll(event.position);
    if (hits.empty() || !hits.front().interactable) return;
    Object* released = hits.front().object;
    // The release may land on the target or on something under it, so letting go over a button's
    // label still clicks the button.
    if (released != target && !released->IsChildOf(*target)) return;
    Each<PointerClickHandler>(*target, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

void UiInput::Wheel(const PointerEvent& event, PointerEventData& data) {
    const auto hits = HitTestAll(event.position);
    if (hits.empty() || !hits.front().interactable) return;
    // The nearest scroll handler at or above the hit object gets the event, so a wheel turn over a
    // list item reaches the list.
    Object* target = Nearest<ScrollHandler>(hits.front().object);
    if (!target) return;
    data.scroll = event.scroll;
    Each<ScrollHandler>(*target, [&](ScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
