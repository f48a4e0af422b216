#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools::art {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
};

// Straight (not premultiplied) colour, 0..1 per channel.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

    static Color Hex(unsigned rgb, float alpha = 1.f);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Linear mix towards `other` by `t` (0 keeps this colour).
    Color Mix(const Color& other, float t) const;
    Color Lighter(float t) const { return Mix(Hex(0xFFFFFF, a), t); }
    Color Darker(float t) const { return Mix(Hex(0x000000, a), t); }
};

// Closed contours filled with the non-zero rule; shapes added with the same winding merge.
class Path {
public:
    using Contour = std::vector<Vec2>;

    Path& Polygon(std::vector<Vec2> points);
    Path& Circle(Vec2 centre, float radius, int segments = 0);
    Path& Ellipse(Vec2 centre, float rx, float ry, int segments = 0);
    Path& Rect(float x, float y, float w, float h);
    Path& RoundRect(float x, float y, float w, float h, float radius);
    // A band of `width` around a rounded rectangle's inside edge.
    Path& RoundRectRing(float x, float y, float w, float h, float radius, float width);
    Path& Line(Vec2 a, Vec2 b, float width);  // a thick segment with round ends
    Path& Ring(Vec2 centre, float outer, float inner);  // a disc with a round hole
    Path& Append(const Path& other);

    // Every point mapped by p -> centre + R(angle) * (p * scale).
    Path Transformed(Vec2 centre, float scale_x, float scale_y, float angle = 0.f) const;
    const std::vector<Contour>& contours() const { return contours_; }

private:
    Path& Add(Contour contour, bool solid);
    std::vector<Contour> contours_;
};

// An RGBA picture held as premultiplied floats; all drawing is source-over with coverage.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Clear(Color color);
    void Fill(const Path& path, Color color);
    // Fill with a colour computed per pixel centre.
    void Fill(const Path& path, const std::function<Color(float, float)>& paint);
    void FillVerticalGradient(const Path& path, float y0, Color top, float y1, Color bottom);

    // `src` drawn with its top left at (x, y), scaled by `scale` (box-filtered when shrinking).
    void Draw(const Canvas& src, float x, float y, float scale = 1.f, float opacity = 1.f);
    // Keeps only what lies inside `path` (antialiased edge).
    void Mask(const Path& path);
    // The same picture turned half a turn.
    Canvas Rotated180() const;

    Color Pixel(int x, int y) const;  // straight colour
    void Blend(int x, int y, Color straight, float coverage);

    // Writes a PNG through SDL2_image; false with a message on standard error when it fails.
    bool SavePng(const std::string& file) const;

private:
    struct Premul {
        float r, g, b, a;
    };
    void Rasterize(const Path& path, const std::function<void(int, int, float)>& emit) const;

    int width_;
    int height_;
    std::vector<Premul> pixels_;
};

}  // namespace tools::art
