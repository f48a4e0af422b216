#include "engine/draw_list.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/sorting_group.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace engine {

namespace {

struct SpriteEntry {
    int64_t group_order;
    uint64_t group_creation;
    int64_t order;
    uint64_t creation;
    const SpriteRenderer* renderer;
};

const SortingGroup* GroupOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        if (const SortingGroup* g = o->GetComponent<SortingGroup>(); g && g->enabled()) return g;
    }
    return nullptr;
}

void AddSprites(const World& world, const Camera& camera, Vector2 screen, DrawList& out) {
    std::vector<SpriteEntry> entries;
    world.ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (const SpriteRenderer* r : o.GetComponents<SpriteRenderer>()) {
            if (!r->enabled() || !r->sprite()) continue;
            const uint64_t creation = o.creationNumber();
            if (const SortingGroup* g = GroupOf(o)) {
                entries.push_back({g->sortingOrder(), g->object().creationNumber(), r->sortingOrder(), creation, r});
            } else {
                entries.push_back({r->sortingOrder(), creation, 0, 0, r});
            }
        }
    });
    std::sort(entries.begin(), entries.end(), [](const SpriteEntry& a, const SpriteEntry& b) {
        return std::tie(a.group_order, a.group_creation, a.order, a.creation) <
               std::tie(b.group_order, b.group_creation, b.order, b.creation);
    });
    for (const auto& e : entries) {
        const Sprite& s = *e.renderer->sprite();
        const Vector2 size = s.worldSize();
        const float x0 = -s.pivot.x * size.x;
        const float y0 = -s.pivot.y * size.y;
        const Transform& t = e.renderer->transform();
        const Vector3 local[4] = {{x0, y0, 0.f}, {x0 + size.x, y0, 0.f}, {x0 + size.x, y0 + size.y, 0.f},
                                  {x0, y0 + size.y, 0.f}};
        DrawCommand cmd;
        cmd.texture = s.texture;
        cmd.source = s.rect;
        for (size_t i = 0; i < 4; ++i) cmd.corners[i] = camera.WorldToScreenPoint(t.TransformPoint(local[i]), screen);
        cmd.color = e.renderer->color();
        cmd.object = e.renderer->object().handle();
        cmd.order = e.renderer->sortingOrder();
        out.commands.push_back(cmd);
    }
}

void AddNode(const Object& o, const Canvas& canvas, float alpha, std::optional<Rect> clip, DrawList& out) {
    if (!o.activeInHierarchy()) return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->enabled()) alpha *= g->alpha;
    }
    clip = MaskClip(o, clip);
    const auto emit = [&](DrawCommand& cmd) {
        if (clip) {
            cmd.clipped = true;
            cmd.clip = *clip;
            if (clip->width <= 0.f || clip->height <= 0.f) return;
        }
        if (cmd.color.a > 0.f) out.commands.push_back(cmd);
    };
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
        for (size_t i = 0; i < o.componentCount(); ++i) {
            const Component* c = o.component(i);
            if (c->destroyed() || !c->enabled()) continue;
            if (const auto* image = ComponentCast<const Image>(c)) {
                DrawCommand cmd;
                if (image->sprite()) {
                    cmd.texture = image->sprite()->texture;
                    cmd.source = image->sprite()->rect;
                }
                cmd.corners = rt->ScreenCorners();
                cmd.color = image->color();
                cmd.color.a *= alpha;
                cmd.object = o.handle();
                cmd.order = canvas.sortingOrder();
                emit(cmd);
            } else if (const auto* text = ComponentCast<const Text>(c)) {
                if (text->text().empty()) continue;
                DrawCommand cmd;
                cmd.kind = DrawCommand::Kind::Text;
                cmd.text = text->text();
                cmd.font = text->font();
                cmd.fontPixels = static_cast<float>(text->fontSize()) * canvas.scaleFactor();
                cmd.corners = rt->ScreenCorners();
                cmd.color = text->color();
                cmd.color.a *= alpha;
                cmd.object = o.handle();
                cmd.order = canvas.sortingOrder();
                emit(cmd);
            }
        }
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        const Object* child = o.child(i);
        if (!child->destroyed()) AddNode(*child, canvas, alpha, clip, out);
    }
}

}  // namespace

void BuildDrawList(const World& world, Vector2 screen, DrawList& out) {
    out.commands.clear();
    Canvas::SetDrawSize(screen);
    std::vector<const Canvas*> canvases;
    world.ForEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        const Canvas* c = o.GetComponent<Canvas>();
        if (!c || !c->enabled()) return;
        for (const Object* p = o.parent(); p; p = p->parent()) {
            if (p->GetComponent<Canvas>()) return;  // nested canvases draw with their root
        }
        canvases.push_back(c);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return std::make_pair(a->sortingOrder(), a->object().creationNumber()) <
               std::make_pair(b->sortingOrder(), b->object().creationNumber());
    });
    const Camera* camera = Camera::Main(world);
    if (camera) out.clear = camera->backgroundColor();
    bool world_drawn = false;
    for (const Canvas* c : canvases) {
        if (!world_drawn && c->sortingOrder() >= 0) {
            if (camera) AddSprites(world, *camera, screen, out);
            world_drawn = true;
        }
        AddNode(c->object(), *c, 1.f, std::nullopt, out);
    }
    if (!world_drawn && camera) AddSprites(world, *camera, screen, out);
}

std::vector<std::pair<std::string, int64_t>> DrawTrace(const DrawList& list) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& c : list.commands) {
        const Object* o = detail::ResolveObject(c.object);
        out.emplace_back(o ? o->name() : std::string("?"), c.order);
    }
    return out;
}

}  // namespace engine
