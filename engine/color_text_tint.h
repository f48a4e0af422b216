#pragma once

#include <string>

#include "engine/component.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// Tints the graphics of its node (images, texts, sprites) with the HTML colour that `colorText`
// names (engine/html_color.h). Text that names no colour leaves them as they are, with one error
// line per text.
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
