/*
 * Parses the node's colour text and hands the colour to the components beside it that implement
 * Tintable, once on waking and again whenever the text is set.
 */
#include "engine/color_text_tint.h"

#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/html_color.h"
#include "engine/object.h"
#include "engine/tintable.h"

namespace engine {

void ColorTextTint::DescribeFields(ComponentTypeBuilder<ColorTextTint>& type) {
    type.Field("colorText", &ColorTextTint::color_text_);
}

void ColorTextTint::Awake() {
    // A node with no text keeps its own colours and logs no error.
    if (!color_text_.empty()) Apply();
}

bool ColorTextTint::SetColorText(std::string text) {
    color_text_ = std::move(text);
    return Apply();
}

bool ColorTextTint::Apply() const {
    const std::optional<Color> color = ParseHtmlColor(color_text_);
    if (!color) {
        // The text is part of the key, so a different bad text still gets its own line.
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
