#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/tintable.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// Base of the UI's drawn parts: a colour and whether hits stop at it.
class Graphic : public Component, public Tintable {
public:
    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool raycastTarget() const { return raycast_target_; }
    void SetRaycastTarget(bool target) { raycast_target_ = target; }

protected:
    Color color_;
    bool raycast_target_ = true;
};

// A sprite stretched over its node's rect, tinted; without a sprite, a plain rectangle of its colour.
class Image : public Graphic {
public:
    static constexpr const char* kTypeName = "Image";
    static void DescribeFields(ComponentTypeBuilder<Image>& type);

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

private:
    std::optional<Sprite> sprite_;
};

// One line of plain text centred in its node's rect. The font is a resource path or the name of
// a DejaVu face ("DejaVuSans", "DejaVuSans-Bold", ...); the size is in canvas units.
class Text : public Graphic {
public:
    static constexpr const char* kTypeName = "Text";
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static void DescribeFields(ComponentTypeBuilder<Text>& type);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize() const { return font_size_; }
    void SetFontSize(int size) { font_size_ = size > 0 ? size : font_size_; }

private:
    std::string text_;
    std::string font_ = kDefaultFont;
    int font_size_ = 32;
};

}  // namespace engine
