#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits, either case) or one of
// the plain colour names (black, white, red, green, blue, yellow, cyan, magenta, grey/gray,
// orange, purple, brown, lime, navy, teal, olive, maroon, silver, aqua, fuchsia); surrounding
// spaces are ignored. None for anything else.
std::optional<Color> ParseHtmlColor(std::string_view text);

// Tints the graphics of its node (images, texts, sprites) with the colour that `colorText` names.
// Text that names no colour leaves them as they are, with one error line per text.
class ColorTextTint : public Component {
public:
    static constexpr const char* kTypeName = "ColorTextTint";
    static void DescribeFields(ComponentTypeBuilder<ColorTextTint>& type);

    const std::string& colorText() const { return color_text_; }
    // True when the text named a colour (and the graphics now wear it).
    bool SetColorText(std::string text);

protected:
    void Awake() override;

private:
    bool Apply() const;

    std::string color_text_;
};

}  // namespace engine
