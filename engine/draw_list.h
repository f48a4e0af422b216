#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/handle.h"

namespace engine {

class World;

// One thing to draw: a textured or plain quad, or a line of text placed in a quad (centred
// vertically, across by textAlign). Corners are
// screen pixels with a bottom-left origin: bottom-left, bottom-right, top-right, top-left of the
// source (so a negative scale arrives as mirrored corners). The views point into the components
// and stay valid until the scene changes; a list is drawn in the frame that built it.
struct DrawCommand {
    enum class Kind { Quad, Text };
    Kind kind = Kind::Quad;
    std::string_view texture;  // resource path; empty: a plain quad of `color`
    Rect source;               // texture pixels, top-left origin
    std::array<Vector2, 4> corners;
    Color color;
    std::string_view text;
    std::string_view font;
    float fontPixels = 0.f;  // text height in screen pixels
    float textAlign = 0.5f;  // where the line sits across its quad: 0 left, 0.5 centre, 1 right
    bool clipped = false;    // drawn only inside `clip` (screen pixels, bottom-left origin)
    Rect clip;
    Handle object;           // the drawn object, for traces
    int64_t order = 0;       // sorting order (world) or canvas order (UI), for traces
};

struct DrawList {
    Color clear{0.f, 0.f, 0.f, 1.f};
    std::vector<DrawCommand> commands;
};

// Everything visible, in draw order: canvases with a negative order, then the world's sprites
// (through the main camera), then the other canvases. Canvases sort by (order, creation); inside
// one, nodes draw in hierarchy order. Sprites sort by (order, creation), a SortingGroup as one
// item at its order with its renderers sorted inside it.
void BuildDrawList(const World& world, Vector2 screen, DrawList& out);

// (object name, order) per command, for tests.
std::vector<std::pair<std::string, int64_t>> DrawTrace(const DrawList& list);

}  // namespace engine
