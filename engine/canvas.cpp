/*
 * Converts between screen pixels and centred canvas units. Each conversion starts from
 * screenSize(), which asks the current Screen first and falls back to the stored draw size, and
 * divides or multiplies by the scale factor of the CanvasScaler on the same object. Group fading
 * is worked out here too, by walking up the parents.
 */
#include "engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math_json.h"
#include "engine/canvas_group.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace engine {

void Canvas::DescribeFields(ComponentTypeBuilder<Canvas>& type) { type.Field("sortingOrder", &Canvas::sorting_order_); }

namespace {
Vector2& DrawSize() {
    static Vector2 size{1080.f, 1920.f};
    return size;
}
}  // namespace

Vector2 Canvas::screenSize() {
    if (const Screen* s = Screen::Current()) return s->size();
    return DrawSize();
}

void Canvas::SetDrawSize(Vector2 size) {
    if (size.x > 0.f && size.y > 0.f) DrawSize() = size;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = object().GetComponent<CanvasScaler>();
    // A disabled scaler counts as none, so one canvas unit is then one pixel.
    return scaler && scaler->enabled() ? scaler->ScaleFactor(screenSize()) : 1.f;
}

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return (p + size() / 2.f) * scaleFactor(); }

void Canvas::CanvasToScreen(std::span<Vector2> points) const {
    const float factor = scaleFactor();
    // Half the canvas in canvas units, since the shift to the corner comes before the scaling: at
    // factor 2 on 1080x1920 it is (270, 480), and canvas (0, 0) maps to pixel (540, 960).
    const Vector2 half = screenSize() / factor / 2.f;
    for (Vector2& p : points) p = (p + half) * factor;
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const { return p / scaleFactor() - size() / 2.f; }

void CanvasScaler::DescribeFields(ComponentTypeBuilder<CanvasScaler>& type) {
    type.Field("referenceResolution", &CanvasScaler::reference_resolution_)
        .Field("matchMode", &CanvasScaler::match_mode_)
        .Field("matchWidthOrHeight", &CanvasScaler::match_);
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // Written as a negated test so that NaN is refused too. ScaleFactor divides by both sides.
    if (!(resolution.x > 0.f && resolution.y > 0.f)) {
        Log::Error("canvas", "a reference resolution needs a positive width and height; kept the old one");
        return;
    }
    reference_resolution_ = resolution;
}

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    const float sx = screen.x / reference_resolution_.x;
    const float sy = screen.y / reference_resolution_.y;
    switch (match_mode_) {
        case MatchMode::Width: return sx;
        case MatchMode::Height: return sy;
        // Mixing exponents makes doubling and halving cancel out: sx 2, sy 0.5 and match 0.5 give
        // 2^0 = 1, where a linear mix would give 1.25.
        case MatchMode::Blend: return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * match_);
        case MatchMode::Shrink: return std::max(sx, sy);
        case MatchMode::Expand: break;
    }
    // The smaller ratio keeps the whole reference area visible: 1080x1920 on a 1920x1080 screen
    // gives min(1.78, 0.5625) = 0.5625.
    return std::min(sx, sy);
}

void CanvasGroup::DescribeFields(ComponentTypeBuilder<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float GroupAlpha(const Object& object) {
    float a = 1.f;
    // The walk starts at the object itself, and nested groups multiply: 0.5 under 0.5 gives 0.25.
    for (const Object* o = &object; o; o = o->parent()) {
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled()) a *= g->alpha;
        }
    }
    return a;
}

}  // namespace engine
