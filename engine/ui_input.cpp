#include "engine/ui_input.h"

#include <algorithm>
#include <utility>

#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/pointer_handler.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace engine {

namespace {

// Pre-order of a canvas's active nodes that are not under a non-blocking group, with whether
// they are interactable.
void Collect(Object& o, bool interactable, std::vector<std::pair<Object*, bool>>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (!g->blocksRaycasts) return;
        interactable = interactable && g->interactable;
    }
    out.emplace_back(&o, interactable);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), interactable, out);
}

bool IsTarget(const Object& o, Vector2 p) {
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!rt) return false;
    bool target = false;
    for (const Graphic* g : o.GetComponents<Graphic>()) target = target || (g->enabled() && g->raycastTarget());
    return target && rt->screenRect().Contains(p);
}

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

// Calls `fn` on each live handler of type H on `o`, in component order, over a snapshot.
template <class H, class F>
void Each(Object& o, F fn) {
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
    token_ = input.onPointer.Add([this](const PointerEvent& e) { Dispatch(e); });
}

UiInput::~UiInput() {
    if (input_) input_->onPointer.Remove(token_);
}

std::vector<UiInput::Hit> UiInput::HitTestAll(Vector2 p) const {
    std::vector<Canvas*> canvases;
    world_.ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        Canvas* c = o.GetComponent<Canvas>();
        if (!c || !c->enabled()) return;
        for (const Object* up = o.parent(); up; up = up->parent()) {
            if (up->GetComponent<Canvas>()) return;
        }
        canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return std::make_pair(a->sortingOrder(), a->object().creationNumber()) >
               std::make_pair(b->sortingOrder(), b->object().creationNumber());
    });
    std::vector<Hit> hits;
    std::vector<std::pair<Object*, bool>> nodes;
    for (Canvas* c : canvases) {
        nodes.clear();
        Collect(c->object(), true, nodes);
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (IsTarget(*it->first, p)) hits.push_back({it->first, it->second});
        }
    }
    return hits;
}

void UiInput::Dispatch(const PointerEvent& event) {
    PointerEventData data;
    data.position = event.position;
    data.cancelled = event.cancelled;
    switch (event.type) {
        case PointerEvent::Type::Move: return;
        case PointerEvent::Type::Down: {
            pressed_.Reset();
            const auto hits = HitTestAll(event.position);
            if (hits.empty() || !hits.front().interactable) return;
            Object* target = hits.front().object;
            while (target && !Handles(*target)) target = target->parent();
            if (!target) return;
            pressed_ = target;
            data.pressed = pressed_;
            Each<PointerDownHandler>(*target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
            return;
        }
        case PointerEvent::Type::Up: {
            Object* target = pressed_.get();
            const Ref<Object> pressed = pressed_;
            pressed_.Reset();
            if (!target) return;
            data.pressed = pressed;
            Each<PointerUpHandler>(*target, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            if (event.cancelled || !pressed.get()) return;
            const auto hits = HitTestAll(event.position);
            if (hits.empty() || !hits.front().interactable) return;
            Object* released = hits.front().object;
            if (released != target && !released->IsChildOf(*target)) return;
            Each<PointerClickHandler>(*target, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
            return;
        }
    }
}

}  // namespace engine
