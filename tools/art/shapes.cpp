/*
 * Builds suit and star outlines as Path values and leaves the filling to the caller. SuitPath
 * assembles each suit in unit coordinates, with one heart routine behind both heart and spade and
 * one stem behind spade and club; SuitAt scales and places the result. No state is kept between
 * calls.
 */
#include "tools/art/shapes.h"

#include <cmath>
#include <numbers>

namespace tools::art {
namespace {

// The tangent point on the circle (centre, radius) of a line from `from`; `right` picks the side.
Vec2 Tangent(Vec2 from, Vec2 centre, float radius, bool right) {
    // Centre, tangent point and `from` form a right triangle with hypotenuse d, so both tangents
    // are `along` long and leave the centre line by alpha. `from` must not lie inside the circle,
    // or asin and sqrt give NaN.
    const float dx = centre.x - from.x, dy = centre.y - from.y;
    const float d = std::hypot(dx, dy);
    const float theta = std::atan2(dy, dx);
    const float alpha = std::asin(radius / d);
    const float along = std::sqrt(d * d - radius * radius);
    const Vec2 a{from.x + along * std::cos(theta + alpha), from.y + along * std::sin(theta + alpha)};
    const Vec2 b{from.x + along * std::cos(theta - alpha), from.y + along * std::sin(theta - alpha)};
    return (a.x > b.x) == right ? a : b;
}

// Two lobes and a point: tip at `tip`, lobe centres at (+-spread, lobe_y).
Path Heart(Vec2 tip, float spread, float lobe_y, float radius) {
    Path path;
    const Vec2 left{-spread, lobe_y}, right{spread, lobe_y};
    path.Circle(left, radius, 96).Circle(right, radius, 96);
    path.Polygon({tip, Tangent(tip, right, radius, true), right, left, Tangent(tip, left, radius, false)});
    return path;
}

Path Stem() {
    Path path;
    path.Polygon({{-0.03f, 0.08f}, {0.03f, 0.08f}, {0.07f, 0.34f}, {0.2f, 0.5f}, {-0.2f, 0.5f}, {-0.07f, 0.34f}});
    return path;
}

}  // namespace

Path SuitPath(Suit suit) {
    switch (suit) {
        case Suit::Heart:
            return Heart({0.f, 0.5f}, 0.235f, -0.225f, 0.265f);
        case Suit::Spade: {
            // A tip above the lobes turns the heart over. The lobes reach down to 0.12 + 0.25 =
            // 0.37, and the stem carries on to 0.5.
            Path path = Heart({0.f, -0.5f}, 0.235f, 0.12f, 0.25f);
            return path.Append(Stem());
        }
        case Suit::Club: {
            Path path;
            constexpr float r = 0.215f;
            path.Circle({0.f, -0.27f}, r, 96).Circle({-0.25f, 0.07f}, r, 96).Circle({0.25f, 0.07f}, r, 96);
            // The lower circles' centres are 0.5 apart but each is only 0.43 across, so the
            // triangle fills the hole between the three.
            path.Polygon({{0.f, -0.27f}, {0.25f, 0.07f}, {-0.25f, 0.07f}});
            return path.Append(Stem());
        }
        case Suit::Diamond: {
            std::vector<Vec2> points;
            const Vec2 corners[4] = {{0.f, -0.5f}, {0.4f, 0.f}, {0.f, 0.5f}, {-0.4f, 0.f}};
            for (int side = 0; side < 4; ++side) {
                const Vec2 a = corners[side], b = corners[(side + 1) % 4];
                // Control point of a quadratic curve: the side's midpoint pulled 14% towards the
                // origin, so (0.2, -0.25) becomes (0.172, -0.215). t stops at 11/12 because the
                // next side starts at b.
                const Vec2 control{(a.x + b.x) * 0.5f * 0.86f, (a.y + b.y) * 0.5f * 0.86f};
                for (int i = 0; i < 12; ++i) {
                    const float t = static_cast<float>(i) / 12.f, u = 1.f - t;
                    points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                                      u * u * a.y + 2 * u * t * control.y + t * t * b.y});
                }
            }
            Path path;
            return path.Polygon(std::move(points));
        }
    }
    return {};
}

Path SuitAt(Suit suit, Vec2 centre, float height, bool inverted) {
    return SuitPath(suit).Transformed(centre, height, height, inverted ? std::numbers::pi_v<float> : 0.f);
}

Path StarPath(Vec2 centre, float outer, float inner, int points, float angle) {
    std::vector<Vec2> contour;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Minus pi/2 points the first tip up, as y runs down. Four points give 8 vertices, 45
        // degrees apart.
        const float t = angle - std::numbers::pi_v<float> / 2.f +
                        std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(points);
        contour.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
    Path path;
    return path.Polygon(std::move(contour));
}

}  // namespace tools::art
