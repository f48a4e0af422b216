#pragma once

#include <optional>

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

class Object;

// Clips what its node's subtree draws, and where it takes hits, to the node's rect (a scroll
// view's viewport). Nested masks clip to their common part.
class RectMask : public Component {
public:
    static constexpr const char* kTypeName = "RectMask";
};

// The screen clip below `o`: `clip` (none: unlimited) narrowed to o's screen rect when o carries
// an enabled mask. Rects that do not meet give an empty rect.
std::optional<Rect> MaskClip(const Object& o, std::optional<Rect> clip);

}  // namespace engine
