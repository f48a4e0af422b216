/*
 * Narrows a screen clip to a masked node's rect, one node at a time.
 */
#include "engine/rect_mask.h"

#include <algorithm>

#include "engine/object.h"
#include "engine/rect_transform.h"

namespace engine {

std::optional<Rect> MaskClip(const Object& o, std::optional<Rect> clip) {
    const RectMask* mask = o.GetComponent<RectMask>();
    const RectTransform* rt = o.GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) return clip;
    const Rect r = rt->screenRect();
    if (!clip) return r;
    // Clip x 0 to 100 with a mask from 60 to 150 gives x 60, width 40; a mask from 120 gives width
    // 0.
    const float x0 = std::max(clip->x, r.x);
    const float y0 = std::max(clip->y, r.y);
    return Rect{x0, y0, std::max(0.f, std::min(clip->xMax(), r.xMax()) - x0),
                std::max(0.f, std::min(clip->yMax(), r.yMax()) - y0)};
}

}  // namespace engine
