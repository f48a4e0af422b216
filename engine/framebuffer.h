#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// An RGBA8 picture that frames are drawn into. Rows are stored top row first; At() takes the
// engine's bottom-left pixel coordinates.
class Framebuffer {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);
    void Clear(Color color);

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

    // Bottom-left origin; out of range gives a transparent pixel.
    Pixel At(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

// Writes the framebuffer as PNG; false with an error line when it cannot.
bool SavePng(const Framebuffer& framebuffer, const std::filesystem::path& file);

}  // namespace engine
