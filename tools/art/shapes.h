#pragma once

#include "tools/art/canvas.h"

namespace tools::art {

enum class Suit { Spade, Club, Heart, Diamond };

// Suit symbols in a unit box: centred on the origin, 1 tall, at most 1 wide, y down.
//   heart: two circles and the triangle tangent to both; spade: the heart turned over, with a stem;
//   club: three circles and a stem; diamond: a rhombus with slightly drawn-in sides.
Path SuitPath(Suit suit);
// A suit symbol `height` pixels tall centred on `centre`, turned half a turn when `inverted`.
Path SuitAt(Suit suit, Vec2 centre, float height, bool inverted = false);

Path StarPath(Vec2 centre, float outer, float inner, int points, float angle = 0.f);

}  // namespace tools::art
