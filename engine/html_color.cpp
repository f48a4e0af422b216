/*
 * Turns a color written as # and hex digits, or as a name, into a Color. Both routes end in one
 * 32-bit value with red in the top byte and alpha in the lowest, which FromRgba spreads into
 * floats from 0 to 1. Text that fits neither form gives nullopt.
 */
#include "engine/html_color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative marks a non-digit, which the parser checks before using the value.
    return -1;
}

// Names must be lower case here, as the lookup lowers its input first.
constexpr std::array<std::pair<std::string_view, uint32_t>, 20> kNames{{
    {"red", 0xFF0000FF},    {"cyan", 0x00FFFFFF},    {"blue", 0x0000FFFF},  {"darkblue", 0x0000A0FF},
    {"lightblue", 0xADD8E6FF}, {"purple", 0x800080FF}, {"yellow", 0xFFFF00FF}, {"lime", 0x00FF00FF},
    {"fuchsia", 0xFF00FFFF}, {"white", 0xFFFFFFFF},  {"silver", 0xC0C0C0FF}, {"grey", 0x808080FF},
    {"black", 0x000000FF},  {"orange", 0xFFA500FF},  {"brown", 0xA52A2AFF}, {"maroon", 0x800000FF},
    {"green", 0x008000FF},  {"olive", 0x808000FF},   {"navy", 0x000080FF},  {"teal", 0x008080FF},
}};

Color FromRgba(uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xFF) / 255.f, static_cast<float>((v >> 16) & 0xFF) / 255.f,
            static_cast<float>((v >> 8) & 0xFF) / 255.f, static_cast<float>(v & 0xFF) / 255.f};
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Only 3, 4, 6 or 8 digits pass, so the two-digit steps below never read past the end.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        const bool short_form = hex.size() <= 4;
        uint32_t value = 0;
        int channels = 0;
        for (size_t i = 0; i < hex.size(); i += short_form ? 1 : 2) {
            const int hi = HexDigit(hex[i]);
            // A short digit counts twice: 8 becomes 8 * 16 + 8 = 136, the same as 88.
            const int lo = short_form ? hi : HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            value = (value << 8) | static_cast<uint32_t>(hi * 16 + lo);
            ++channels;
        }
        // Without alpha digits the color is opaque: #f80 gathers 0xFF8800 and becomes 0xFF8800FF.
        if (channels == 3) value = (value << 8) | 0xFF;
        return FromRgba(value);
    }
    std::string lower;
    // The cast matters because tolower is undefined for negative char values.
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Other spellings are mapped to the one the table holds.
    if (lower == "gray") lower = "grey";
    if (lower == "magenta") lower = "fuchsia";
    if (lower == "aqua") lower = "cyan";
    for (const auto& [name, value] : kNames) {
        // The whole text must match, so a name with blanks around it is not found.
        if (name == lower) return FromRgba(value);
    }
    return std::nullopt;
}

}  // namespace engine
