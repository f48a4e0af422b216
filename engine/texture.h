#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/framebuffer.h"

namespace engine {

// A picture decoded from encoded bytes (PNG, JPEG, ...) into RGBA8, for pictures that do not come from
// the resources (downloaded ones). Same decoding with every back end.
class Texture {
public:
    // Encoded files larger than this, pictures other than PNG and JPEG, and pictures whose header
    // declares a side of 0 or above kMaxSide are refused before decoding.
    static constexpr size_t kMaxEncodedBytes = 4u << 20;
    static constexpr int kMaxSide = 4096;

    // None, with an error line, when the bytes do not decode or break the limits.
    static std::shared_ptr<const Texture> Decode(std::span<const uint8_t> bytes);

    // A picture from RGBA8 pixels, top row first (a cached picture); none unless 0 < width, height <=
    // kMaxSide and the byte count is width * height * 4.
    static std::shared_ptr<const Texture> FromPixels(int width, int height, std::span<const uint8_t> rgba);

    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    const Framebuffer& pixels() const { return pixels_; }

private:
    Framebuffer pixels_;
};

}  // namespace engine
