/*
 * Holds an RGBA8 picture as one vector of width * height * 4 bytes. Resize sets the sides that At
 * turns into offsets, while Clear walks the bytes alone.
 */
#include "engine/framebuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first keeps the rounded result in 0..255; 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

void Framebuffer::Resize(int width, int height) {
    const int w = std::clamp(width, 0, kMaxSide);
    const int h = std::clamp(height, 0, kMaxSide);
    // Wipes the old picture even when the size stays the same.
    bytes_.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    width_ = w;
    height_ = h;
}

void Framebuffer::Clear(Color color) {
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (size_t i = 0; i < bytes_.size(); i += 4)
        std::copy(px, px + 4, bytes_.begin() + static_cast<std::ptrdiff_t>(i));
}

Framebuffer::Pixel Framebuffer::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Flips the row: with height 4, y = 0 reads stored row 3.
    const size_t row = static_cast<size_t>(height_ - 1 - y);
    const size_t i = (row * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]};
}

}  // namespace engine
