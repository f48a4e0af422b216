#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// The size an encoded picture declares, read from its header without decoding it, so that a picture
// too large to allocate is refused before any pixel is made.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // PNG (its IHDR) or JPEG (its first frame header); none for anything else or a header cut short.
    static std::optional<ImageHeader> Read(std::span<const uint8_t> bytes);
};

}  // namespace engine
