/*
 * Flattens the world into a list of draw commands in painting order: whatever comes later in the
 * list covers what came before. BuildDrawList sorts the root canvases and places the sprites
 * between those with negative and non-negative order. AddNode then walks each canvas tree depth
 * first, carrying alpha and clip downwards, and AddImage and AddText turn each graphic into quads
 * in screen pixels. Corners run bottom-left, bottom-right, top-right, top-left throughout.
 */
#include "engine/draw_list.h"

#include <algorithm>
#include <cmath>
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

// Sort key of one sprite, compared field by field from the top. The group fields place a whole
// sorting group among the other sprites, and the last two order the sprites inside it.
struct SpriteEntry {
    int64_t group_order;
    uint64_t group_creation;
    int64_t order;
    uint64_t creation;
    const SpriteRenderer* renderer;
};

const SortingGroup* GroupOf(const Object& object) {
    for (const Object* o = &object; o; o = o->parent()) {
        // The nearest enabled group wins; groups further up have no say.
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
                // Members share the group's first two keys, so no outside sprite can come between
                // them: in a group of order 2, sprites of order 1 and 10 both draw before a lone
                // sprite of order 3.
                entries.push_back({g->sortingOrder(), g->object().creationNumber(), r->sortingOrder(), creation, r});
            } else {
                // A lone sprite competes with whole groups by its own order and creation number,
                // so its inner keys stay zero.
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
        // Places the pivot at the transform's origin: a width of 2 with pivot 0.5 spans -1 to 1.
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

// Every command of a graphic is copied from the one prepared here, so tiles and text lines inherit
// the clip.
void Clip(DrawCommand& cmd, const std::optional<Rect>& clip) {
    cmd.clipped = clip.has_value();
    if (clip) cmd.clip = *clip;
}

// The point at fractions (u, v) of a rect given by its screen corners (bl, br, tr, tl).
Vector2 At(const std::array<Vector2, 4>& c, float u, float v) { return c[0] + (c[1] - c[0]) * u + (c[3] - c[0]) * v; }

std::array<Vector2, 4> SubCorners(const std::array<Vector2, 4>& c, float u0, float v0, float u1, float v1) {
    return {At(c, u0, v0), At(c, u1, v0), At(c, u1, v1), At(c, u0, v1)};
}

// Takes the command by value as a template with colour, clip and texture already set; only source
// and corners change for each quad.
void AddImage(const Image& image, const RectTransform& rt, DrawCommand cmd, DrawList& out) {
    const std::array<Vector2, 4> corners = rt.ScreenCorners();
    const std::optional<Sprite>& sprite = image.sprite();
    // An image without a sprite becomes one quad over its box, whatever its type.
    if (!sprite || image.type() == Image::Type::Simple) {
        cmd.corners = corners;
        out.commands.push_back(cmd);
        return;
    }
    const Rect box = rt.rect();
    const Rect src = sprite->rect;
    // The aspect ratios and corner fractions below divide by these sizes.
    if (box.width <= 0.f || box.height <= 0.f || src.width <= 0.f || src.height <= 0.f) return;
    if (image.type() == Image::Type::Cover) {
        const float box_aspect = box.width / box.height;
        Rect cut = src;
        // Cover cuts the sprite to the box's aspect, evenly on both sides, and never stretches it.
        // A 200x100 sprite in a square box keeps a width of 100 starting at x + 50; a 100x200 one
        // loses 50 from each end of its height instead.
        if (src.width / src.height > box_aspect) {
            cut.width = src.height * box_aspect;
            cut.x += (src.width - cut.width) / 2.f;
        } else {
            cut.height = src.width / box_aspect;
            cut.y += (src.height - cut.height) / 2.f;
        }
        cmd.source = cut;
        cmd.corners = corners;
        out.commands.push_back(cmd);
        return;
    }
    // Both tile sides must be positive, or the sprite's own size is used.
    const Vector2 tile = image.tileSize().x > 0.f && image.tileSize().y > 0.f ? image.tileSize()
                                                                              : Vector2{src.width, src.height};
    constexpr int kMaxTiles = 4096;
    const int cols = static_cast<int>(std::ceil(box.width / tile.x));
    const int rows = static_cast<int>(std::ceil(box.height / tile.y));
    // Past the limit the image is left out altogether, not drawn in part.
    if (cols <= 0 || rows <= 0 || cols * rows > kMaxTiles) return;
    for (int r = 0; r < rows; ++r) {
        const float y0 = static_cast<float>(r) * tile.y;
        // Share of the tile that still fits. In a box 250 high with tiles of 100 there are three
        // rows, and the last has fy = 50 / 100 = 0.5.
        const float fy = std::min(1.f, (box.height - y0) / tile.y);
        for (int c = 0; c < cols; ++c) {
            const float x0 = static_cast<float>(c) * tile.x;
            const float fx = std::min(1.f, (box.width - x0) / tile.x);
            // A cut tile keeps the far end of the source's y range and the near end of its x
            // range: for a 64-high sprite at fy 0.5, the source starts at y + 32 and is 32 high.
            cmd.source = {src.x, src.y + src.height * (1.f - fy), src.width * fx, src.height * fy};
            // Corners are fractions of the box, so tiles follow its rotation and scale. With a box
            // 250 wide and tiles of 100, the third column runs from 0.8 to 1.
            cmd.corners = SubCorners(corners, x0 / box.width, y0 / box.height, (x0 + tile.x * fx) / box.width,
                                     (y0 + tile.y * fy) / box.height);
            out.commands.push_back(cmd);
        }
    }
}

void AddText(const Text& text, const RectTransform& rt, DrawCommand cmd, float scale, DrawList& out) {
    const Rect box = rt.rect();
    if (box.height <= 0.f) return;
    // Lines are wrapped to the box's width in its own units; scaling enters only through the
    // corners and fontPixels.
    const TextLayout& layout = text.Layout(box.width);
    const std::array<Vector2, 4> corners = rt.ScreenCorners();
    const float line = layout.lineHeight;
    const float block = line * static_cast<float>(layout.lines.size());
    // Shares out the spare height. Two lines of 30 in a box of 100 leave 40; a fraction of 0.5
    // puts the block's bottom at 20, so the first line's top is at 80 and the second's at 50. Text
    // taller than the box makes the spare height negative and spills over.
    const float bottom = (box.height - block) * VerticalFraction(text.alignment());
    cmd.font = layout.face;
    // The glyphs follow the box's own scale under the canvas (a popup root scaled for landscape).
    const std::array<Vector2, 4> in_canvas = rt.CanvasCorners();
    // Length of the box's left edge in canvas units against its unscaled height: 50 for a box of
    // 100 gives 0.5, so a font size of 40 on a canvas of scale 2 comes out at 40 pixels.
    const float own_scale = (in_canvas[3] - in_canvas[0]).Length() / box.height;
    cmd.fontPixels = static_cast<float>(text.fontSize()) * scale * own_scale;
    if (cmd.fontPixels < 1.f) return;  // shrunk to nothing, as a popup growing in starts
    cmd.textAlign = HorizontalFraction(text.alignment());
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line emits nothing but still takes up its height, as the position comes from
        // the index.
        if (layout.lines[i].empty()) continue;
        const float top = bottom + block - line * static_cast<float>(i);
        cmd.text = layout.lines[i];
        cmd.corners = SubCorners(corners, 0.f, (top - line) / box.height, 1.f, top / box.height);
        out.commands.push_back(cmd);
    }
}

// Alpha and clip are passed by value, so what a node changes reaches its own graphics and its
// descendants but not its siblings.
void AddNode(const Object& o, const Canvas& canvas, float alpha, std::optional<Rect> clip, DrawList& out) {
    if (!o.activeInHierarchy()) return;
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (g->enabled()) alpha *= g->alpha;
    }
    // Products below stay at zero, so the whole subtree can be skipped.
    if (alpha <= 0.f) return;
    clip = MaskClip(o, clip);
    if (clip && (clip->width <= 0.f || clip->height <= 0.f)) return;  // masked away, children too
    if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
        // Graphics on one node are emitted in component order, so a later one paints over an
        // earlier one.
        for (size_t i = 0; i < o.componentCount(); ++i) {
            const Component* c = o.component(i);
            if (c->destroyed() || !c->enabled()) continue;
            if (const auto* image = ComponentCast<const Image>(c)) {
                DrawCommand cmd;
                if (image->sprite()) {
                    cmd.texture = image->sprite()->texture;
                    cmd.source = image->sprite()->rect;
                }
                cmd.color = image->color();
                cmd.color.a *= alpha;
                cmd.object = o.handle();
                cmd.order = canvas.sortingOrder();
                Clip(cmd, clip);
                // A transparent colour hides this graphic only; children are faded by groups, not
                // by their parent's colour.
                if (cmd.color.a > 0.f) AddImage(*image, *rt, cmd, out);
            } else if (const auto* text = ComponentCast<const Text>(c)) {
                if (text->text().empty()) continue;
                DrawCommand cmd;
                cmd.kind = DrawCommand::Kind::Text;
                cmd.color = text->color();
                cmd.color.a *= alpha;
                cmd.object = o.handle();
                cmd.order = canvas.sortingOrder();
                Clip(cmd, clip);
                if (cmd.color.a > 0.f) AddText(*text, *rt, cmd, canvas.scaleFactor(), out);
            }
        }
    }
    // Children follow their parent's graphics and therefore cover them, and later siblings cover
    // earlier ones. A node without a RectTransform draws nothing itself but still has its children
    // visited.
    for (size_t i = 0; i < o.childCount(); ++i) {
        const Object* child = o.child(i);
        if (!child->destroyed()) AddNode(*child, canvas, alpha, clip, out);
    }
}

}  // namespace

void BuildDrawList(const World& world, Vector2 screen, DrawList& out) {
    out.commands.clear();
    // Must come before the walk: without a current Screen, the canvases take their size and scale
    // from this value.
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
        // Creation numbers settle equal sorting orders, so the older canvas is painted first.
        return std::make_pair(a->sortingOrder(), a->object().creationNumber()) <
               std::make_pair(b->sortingOrder(), b->object().creationNumber());
    });
    const Camera* camera = Camera::Main(world);
    if (camera) out.clear = camera->backgroundColor();
    bool world_drawn = false;
    for (const Canvas* c : canvases) {
        // Sprites go in just before the first canvas of order 0 or more: with orders -1, 0 and 5,
        // they land between -1 and 0. The flag is set even without a camera, so this happens once.
        if (!world_drawn && c->sortingOrder() >= 0) {
            if (camera) AddSprites(world, *camera, screen, out);
            world_drawn = true;
        }
        AddNode(c->object(), *c, 1.f, std::nullopt, out);
    }
    // Reached with sprites still to draw when there are no canvases or all of them have negative
    // orders.
    if (!world_drawn && camera) AddSprites(world, *camera, screen, out);
}

std::vector<std::pair<std::string, int64_t>> DrawTrace(const DrawList& list) {
    std::vector<std::pair<std::string, int64_t>> out;
    for (const auto& c : list.commands) {
        // Commands hold handles, not pointers, so a list may outlive its objects; one that no
        // longer resolves is traced as "?".
        const Object* o = detail::ResolveObject(c.object);
        out.emplace_back(o ? o->name() : std::string("?"), c.order);
    }
    return out;
}

}  // namespace engine
