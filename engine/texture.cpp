/*
 * Builds a shared, read-only texture from raw RGBA8 pixels, refusing sizes and byte counts that
 * disagree.
 */
#include "engine/texture.h"

#include <cstring>

namespace engine {

std::shared_ptr<const Texture> Texture::FromPixels(int width, int height, std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Widened to size_t before multiplying; the exact match keeps memcpy within `rgba`.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture());
    texture->pixels_.Resize(width, height);
    std::memcpy(texture->pixels_.data(), rgba.data(), rgba.size());
    return texture;
}

}  // namespace engine
