/*
 * Draws antialiased shapes and pictures on the CPU and saves the result as a PNG. Path turns
 * shapes into closed polygons whose winding tells solids from holes, and Rasterize converts them
 * into a coverage value per pixel. The fills pass that coverage to Blend, while Mask uses it to
 * scale what is already there. Pixels stay premultiplied throughout and are turned back into
 * straight colour only when read through Pixel, which SavePng does for each one.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include <SDL.h>
#include <SDL_image.h>

namespace tools::art {
namespace {

// Vertical antialiasing has this many levels, while horizontal coverage is computed exactly along
// each sample line. Raising it smooths shallow edges and lengthens every fill.
constexpr int kSubScanlines = 5;

// Shoelace formula; the modulo joins the last point to the first. The unit square (0,0), (1,0),
// (1,1), (0,1) gives +1, and the same points in reverse give -1.
float SignedArea(const Path::Contour& contour) {
    float area = 0.f;
    for (size_t i = 0, n = contour.size(); i < n; ++i) {
        const Vec2& a = contour[i];
        const Vec2& b = contour[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Aims at sides of about 1.5 pixels: radius 20 has a circumference near 126 and gets 84 segments.
// The limits keep tiny circles round and huge ones affordable.
int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(std::ceil(2.f * std::numbers::pi_v<float> * radius / 1.5f)), 16, 256);
}

}  // namespace

// Takes 0xRRGGBB; bits above the low 24 are ignored. For example, 0xD0202E gives a red of 208 /
// 255, about 0.82.
Color Color::Hex(unsigned rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

Color Color::Mix(const Color& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

// --- Path -------------------------------------------------------------------------------------

Path& Path::Add(Contour contour, bool solid) {
    // Fewer than three points enclose no area, so such a contour is dropped without an error.
    if (contour.size() < 3) return *this;
    // Screen space (y down): a positive shoelace area is clockwise on screen. Keep one winding for
    // solids so overlapping shapes merge, the other for holes.
    const bool positive = SignedArea(contour) > 0.f;
    if (positive != solid) std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
    return *this;
}

Path& Path::Polygon(std::vector<Vec2> points) { return Add(std::move(points), true); }

Path& Path::Circle(Vec2 centre, float radius, int segments) { return Ellipse(centre, radius, radius, segments); }

// A segment count of zero or less means it is chosen from the larger radius.
Path& Path::Ellipse(Vec2 centre, float rx, float ry, int segments) {
    if (segments <= 0) segments = SegmentsFor(std::max(rx, ry));
    Contour contour;
    contour.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        contour.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
    }
    return Add(std::move(contour), true);
}

Path& Path::Rect(float x, float y, float w, float h) {
    return Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

namespace {
Path::Contour RoundRectContour(float x, float y, float w, float h, float radius) {
    // Limiting the radius to half the shorter side keeps neighbouring corner arcs from
    // overlapping; at the limit a square becomes a circle.
    radius = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    Path::Contour contour;
    const int per_corner = std::max(4, SegmentsFor(radius) / 4);
    // Corners run top right, bottom right, bottom left, top left, matching start angles that begin
    // at straight up and advance a quarter turn each. Changing one order without the other would
    // twist the outline. The straight sides need no points of their own, as they join the end of
    // one arc to the start of the next.
    const Vec2 centres[4] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius},
                             {x + radius, y + h - radius}, {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -std::numbers::pi_v<float> / 2.f + static_cast<float>(corner) * std::numbers::pi_v<float> / 2.f;
        for (int i = 0; i <= per_corner; ++i) {
            const float t = start + std::numbers::pi_v<float> / 2.f * static_cast<float>(i) / static_cast<float>(per_corner);
            contour.push_back({centres[corner].x + radius * std::cos(t), centres[corner].y + radius * std::sin(t)});
        }
    }
    return contour;
}
}  // namespace

Path& Path::RoundRect(float x, float y, float w, float h, float radius) {
    return Add(RoundRectContour(x, y, w, h, radius), true);
}

Path& Path::RoundRectRing(float x, float y, float w, float h, float radius, float width) {
    Add(RoundRectContour(x, y, w, h, radius), true);
    // The inner outline is wound the other way, so inside it the winding is 1 - 1 = 0 and nothing
    // is filled. Reducing the radius by the band width keeps the band even around the corners.
    return Add(RoundRectContour(x + width, y + width, w - 2 * width, h - 2 * width, std::max(0.f, radius - width)),
               false);
}

Path& Path::Line(Vec2 a, Vec2 b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    const float half = width * 0.5f;
    // A segment of almost no length has no usable direction and would divide by nearly zero, so
    // only the end circles are drawn and the result is a dot.
    if (length > 1e-4f) {
        const float nx = -dy / length * half, ny = dx / length * half;
        Polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    Circle(a, half);
    return Circle(b, half);
}

Path& Path::Ring(Vec2 centre, float outer, float inner) {
    Circle(centre, outer);
    // Circle adds a solid, so the hole is made in a scratch path and its points are added again
    // with the opposite winding.
    Path hole;
    hole.Circle(centre, inner);
    Contour contour = hole.contours_.front();
    return Add(std::move(contour), false);
}

// Contours are copied with the winding they have, so holes in `other` also cut into solids of this
// path that they overlap.
Path& Path::Append(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

// Scaling comes first, then rotation, then the move to `centre`, so shapes should be built around
// the origin. With y pointing down, a positive angle turns clockwise on screen.
Path Path::Transformed(Vec2 centre, float scale_x, float scale_y, float angle) const {
    Path out;
    const float c = std::cos(angle), s = std::sin(angle);
    for (const Contour& contour : contours_) {
        Contour mapped;
        mapped.reserve(contour.size());
        for (const Vec2& p : contour) {
            const float x = p.x * scale_x, y = p.y * scale_y;
            mapped.push_back({centre.x + c * x - s * y, centre.y + s * x + c * y});
        }
        // A mirror flips the winding; keep solids solid.
        if (scale_x * scale_y < 0.f) std::reverse(mapped.begin(), mapped.end());
        out.contours_.push_back(std::move(mapped));
    }
    return out;
}

// --- Canvas -----------------------------------------------------------------------------------

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Premul{0, 0, 0, 0}) {}

// Overwrites every pixel instead of blending, so a translucent colour replaces what was there.
void Canvas::Clear(Color color) {
    std::fill(pixels_.begin(), pixels_.end(),
              Premul{color.r * color.a, color.g * color.a, color.b * color.a, color.a});
}

void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Source-over on premultiplied values: white at coverage 0.5 over opaque black gives 0.5 in
    // each colour channel and an alpha of 1. Points off the canvas were already ignored above.
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    if (a <= 0.f) return;
    Premul& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    d.r = c.r * a + d.r * (1.f - a);
    d.g = c.g * a + d.g * (1.f - a);
    d.b = c.b * a + d.b * (1.f - a);
    d.a = a + d.a * (1.f - a);
}

Color Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Premul& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Clear pixels return early because recovering the straight colour divides by alpha.
    if (p.a <= 0.f) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Scanline fill under the non-zero rule. Each row is sampled along several lines, the spans inside
// the shape add up in `cover`, and `emit` is then called at most once per pixel, with coverage up
// to 1. Mask depends on that single call, since it stores the value instead of adding it.
void Canvas::Rasterize(const Path& path, const std::function<void(int, int, float)>& emit) const {
    struct Edge {
        Vec2 a, b;
        int dir;
    };
    std::vector<Edge> edges;
    float top = 1e30f, bottom = -1e30f;
    for (const auto& contour : path.contours()) {
        for (size_t i = 0, n = contour.size(); i < n; ++i) {
            Vec2 a = contour[i], b = contour[(i + 1) % n];
            // Horizontal edges never cross a sample line and would divide by zero in the
            // intersection below. The others are stored pointing down, with `dir` remembering
            // their original direction for the winding count.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a, b, dir});
            top = std::min(top, a.y);
            bottom = std::max(bottom, b.y);
        }
    }
    // Without edges, top and bottom still hold their huge start values, which must not reach the
    // integer casts.
    if (edges.empty()) return;
    const int row0 = std::max(0, static_cast<int>(std::floor(top)));
    const int row1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    // The extra cell takes the write made when a span ends exactly at the right border, where i1
    // equals width_.
    std::vector<float> cover(static_cast<size_t>(width_) + 1, 0.f);
    std::vector<std::pair<float, int>> hits;
    for (int row = row0; row <= row1; ++row) {
        int lo = width_, hi = -1;
        for (int sub = 0; sub < kSubScanlines; ++sub) {
            const float sy = static_cast<float>(row) + (static_cast<float>(sub) + 0.5f) / kSubScanlines;
            hits.clear();
            for (const Edge& e : edges) {
                // The lower end is excluded, so a vertex shared by two stacked edges counts once
                // and the winding stays balanced.
                if (sy < e.a.y || sy >= e.b.y) continue;
                hits.push_back({e.a.x + (sy - e.a.y) * (e.b.x - e.a.x) / (e.b.y - e.a.y), e.dir});
            }
            std::sort(hits.begin(), hits.end());
            int winding = 0;
            for (size_t i = 0; i + 1 < hits.size(); ++i) {
                winding += hits[i].second;
                if (winding == 0) continue;
                // Clamping both ends makes a span wholly off the canvas collapse to zero width,
                // which the next check skips.
                const float x0 = std::clamp(hits[i].first, 0.f, static_cast<float>(width_));
                const float x1 = std::clamp(hits[i + 1].first, 0.f, static_cast<float>(width_));
                if (x1 <= x0) continue;
                const int i0 = static_cast<int>(x0), i1 = static_cast<int>(x1);
                constexpr float w = 1.f / kSubScanlines;
                // A span from 2.25 to 4.5 adds 0.75 of a line's weight to pixel 2, all of it to
                // pixel 3 and half to pixel 4. With a weight of 0.2 that is 0.15, 0.2 and 0.1.
                if (i0 == i1) {
                    cover[static_cast<size_t>(i0)] += (x1 - x0) * w;
                } else {
                    cover[static_cast<size_t>(i0)] += (static_cast<float>(i0 + 1) - x0) * w;
                    for (int x = i0 + 1; x < i1; ++x) cover[static_cast<size_t>(x)] += w;
                    cover[static_cast<size_t>(i1)] += (x1 - static_cast<float>(i1)) * w;
                }
                lo = std::min(lo, i0);
                hi = std::max(hi, i1);
            }
        }
        for (int x = lo; x <= hi && x < width_; ++x) {
            // The minimum absorbs rounding when the five weights add up to slightly more than 1.
            // Each cell is zeroed after use because `cover` is shared by all rows.
            const float c = std::min(1.f, cover[static_cast<size_t>(x)]);
            if (c > 1e-4f) emit(x, row, c);
            cover[static_cast<size_t>(x)] = 0.f;
        }
        // The loop above stops before the extra cell, so it is reset separately.
        if (hi >= width_) cover[static_cast<size_t>(width_)] = 0.f;
    }
}

void Canvas::Fill(const Path& path, Color color) {
    Rasterize(path, [&](int x, int y, float c) { Blend(x, y, color, c); });
}

void Canvas::Fill(const Path& path, const std::function<Color(float, float)>& paint) {
    Rasterize(path, [&](int x, int y, float c) {
        Blend(x, y, paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
    });
}

void Canvas::FillVerticalGradient(const Path& path, float y0, Color top, float y1, Color bottom) {
    Fill(path, [&](float, float y) {
        // If y1 is not below y0 the fill is plain `top`, which also avoids dividing by zero.
        const float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.f, 1.f) : 0.f;
        return top.Mix(bottom, t);
    });
}

void Canvas::Draw(const Canvas& src, float x, float y, float scale, float opacity) {
    if (scale <= 0.f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(x + static_cast<float>(src.width_) * scale)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(y + static_cast<float>(src.height_) * scale)));
    // Samples per axis for each target pixel: one at scale 1 or more, which picks the nearest
    // source pixel, and four at scale 0.3, giving 16 samples in all.
    const int taps = std::max(1, static_cast<int>(std::ceil(1.f / scale)));
    for (int dy = y0; dy < y1; ++dy) {
        for (int dx = x0; dx < x1; ++dx) {
            Premul sum{0, 0, 0, 0};
            for (int ty = 0; ty < taps; ++ty) {
                for (int tx = 0; tx < taps; ++tx) {
                    // Maps the sample point inside the target pixel back into the source. At scale
                    // 1 with a whole x, the half-pixel offset lands on the middle of source pixel
                    // dx - x.
                    const float sx = (static_cast<float>(dx) + (static_cast<float>(tx) + 0.5f) / taps - x) / scale;
                    const float sy = (static_cast<float>(dy) + (static_cast<float>(ty) + 0.5f) / taps - y) / scale;
                    const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
                    if (ix < 0 || iy < 0 || ix >= src.width_ || iy >= src.height_) continue;
                    const Premul& p = src.pixels_[static_cast<size_t>(iy) * static_cast<size_t>(src.width_) +
                                                  static_cast<size_t>(ix)];
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                    sum.a += p.a;
                }
            }
            // The divisor counts samples that fell outside the source too, so edge pixels fade out
            // instead of ending hard. Averaging premultiplied values keeps the colour of clear
            // pixels from bleeding in.
            const float n = static_cast<float>(taps * taps);
            const float a = sum.a / n * opacity;
            if (a <= 0.f) continue;
            Premul& d = pixels_[static_cast<size_t>(dy) * static_cast<size_t>(width_) + static_cast<size_t>(dx)];
            const float k = opacity / n;
            d.r = sum.r * k + d.r * (1.f - a);
            d.g = sum.g * k + d.g * (1.f - a);
            d.b = sum.b * k + d.b * (1.f - a);
            d.a = a + d.a * (1.f - a);
        }
    }
}

void Canvas::Mask(const Path& path) {
    // Pixels the path does not reach keep a factor of 0 and become fully clear. Scaling all four
    // channels alike keeps the values premultiplied.
    std::vector<float> keep(pixels_.size(), 0.f);
    Rasterize(path, [&](int x, int y, float c) {
        keep[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
    });
    for (size_t i = 0; i < pixels_.size(); ++i) {
        Premul& p = pixels_[i];
        p.r *= keep[i];
        p.g *= keep[i];
        p.b *= keep[i];
        p.a *= keep[i];
    }
}

Canvas Canvas::Rotated180() const {
    Canvas out(width_, height_);
    // Reversing row-major order moves (x, y) to (width - 1 - x, height - 1 - y), which is exactly
    // half a turn.
    std::reverse_copy(pixels_.begin(), pixels_.end(), out.pixels_.begin());
    return out;
}

bool Canvas::SavePng(const std::string& file) const {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as the writes below
    // assume.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "spider-art: no surface for %s: %s\n", file.c_str(), SDL_GetError());
        return false;
    }
    auto* bytes = static_cast<uint8_t*>(surface->pixels);
    auto to_byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int yy = 0; yy < height_; ++yy) {
        // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
        uint8_t* row = bytes + static_cast<ptrdiff_t>(yy) * surface->pitch;
        for (int xx = 0; xx < width_; ++xx) {
            const Color c = Pixel(xx, yy);
            const uint8_t alpha = to_byte(c.a);
            // Fully clear pixels carry no colour, which keeps the files small.
            row[xx * 4 + 0] = alpha ? to_byte(c.r) : 0;
            row[xx * 4 + 1] = alpha ? to_byte(c.g) : 0;
            row[xx * 4 + 2] = alpha ? to_byte(c.b) : 0;
            row[xx * 4 + 3] = alpha;
        }
    }
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "spider-art: cannot write %s: %s\n", file.c_str(), IMG_GetError());
    // The surface is freed whether or not the save worked, after the error text has been printed.
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tools::art
