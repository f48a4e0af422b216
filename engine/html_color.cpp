#include "engine/html_color.h"

#include <array>
#include <cctype>
#include <utility>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/tintable.h"

namespace engine {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNames{{
    {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},   {"blue", 0x0000FF},
    {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},  {"magenta", 0xFF00FF}, {"grey", 0x808080},   {"gray", 0x808080},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"brown", 0xA52A2A},  {"lime", 0x00FF00},   {"navy", 0x000080},
    {"teal", 0x008080},   {"olive", 0x808000},  {"maroon", 0x800000}, {"silver", 0xC0C0C0}, {"aqua", 0x00FFFF},
    {"fuchsia", 0xFF00FF}, {"darkblue", 0x00008B},
}};

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    if (text.front() != '#') {
        std::string lower;
        for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        for (const auto& [name, rgb] : kNames) {
            if (name == lower) {
                return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
                             static_cast<float>(rgb & 0xFF) / 255.f, 1.f};
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const size_t width = n <= 4 ? 1 : 2;
    std::array<float, 4> channels{0.f, 0.f, 0.f, 1.f};
    for (size_t i = 0; i < n / width; ++i) {
        int value = 0;
        for (size_t k = 0; k < width; ++k) {
            const int h = Hex(digits[i * width + k]);
            if (h < 0) return std::nullopt;
            value = value * 16 + h;
        }
        if (width == 1) value *= 17;
        channels[i] = static_cast<float>(value) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void ColorTextTint::DescribeFields(ComponentTypeBuilder<ColorTextTint>& type) {
    type.Field("colorText", &ColorTextTint::color_text_);
}

void ColorTextTint::Awake() {
    if (!color_text_.empty()) Apply();
}

bool ColorTextTint::SetColorText(std::string text) {
    color_text_ = std::move(text);
    return Apply();
}

bool ColorTextTint::Apply() const {
    const std::optional<Color> color = ParseHtmlColor(color_text_);
    if (!color) {
        Log::Once("html-color-" + color_text_, LogLevel::Error, "ui",
                  "'" + color_text_ + "' names no colour; " + object().name() + " keeps its tint");
        return false;
    }
    for (size_t i = 0; i < object().componentCount(); ++i) {
        if (auto* tint = dynamic_cast<Tintable*>(object().component(i))) tint->SetColor(*color);
    }
    return true;
}

}  // namespace engine
