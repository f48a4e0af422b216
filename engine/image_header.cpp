/*
 * Finds the declared size of a PNG or JPEG by checking a few bytes. Read tries the PNG signature
 * first, then walks the JPEG segments up to a frame header. Be16 and Be32 do no bounds checks, so
 * each reader tests the length before calling them.
 */
#include "engine/image_header.h"

namespace engine {
namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }
uint32_t Be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }

std::optional<ImageHeader> ReadPng(std::span<const uint8_t> b) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, chunk length and chunk type take 16 bytes; width at 16 and height at 20 end at
    // 24.
    if (b.size() < 24) return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        if (b[static_cast<size_t>(i)] != kSignature[i]) return std::nullopt;
    }
    if (b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') return std::nullopt;
    const uint32_t w = Be32(&b[16]);
    const uint32_t h = Be32(&b[20]);
    // Larger values would not fit the int fields; zero is passed on as read.
    if (w > 0x7fffffff || h > 0x7fffffff) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Png, static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageHeader> ReadJpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        while (i < b.size() && b[i] == 0xFF) ++i;  // fill bytes
        if (i >= b.size()) return std::nullopt;
        const uint8_t marker = b[i++];
        // These markers have no length field, so the next marker follows directly.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the data
        if (i + 2 > b.size()) return std::nullopt;
        // The length counts its own two bytes, hence the minimum of 2.
        const size_t length = Be16(&b[i]);
        if (length < 2 || i + length > b.size()) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Length 2, precision 1, height 2 and width 2 make 7, with height stored before width.
            if (length < 7) return std::nullopt;
            const int h = static_cast<int>(Be16(&b[i + 3]));
            const int w = static_cast<int>(Be16(&b[i + 5]));
            return ImageHeader{ImageHeader::Format::Jpeg, w, h};
        }
        i += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const uint8_t> bytes) {
    if (auto png = ReadPng(bytes)) return png;
    return ReadJpeg(bytes);
}

}  // namespace engine
