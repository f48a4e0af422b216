#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/text_layout.h"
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

// A sprite over its node's rect, tinted; without a sprite, a plain rectangle of its colour.
// Simple stretches the sprite; Tiled repeats it at `tileSize` canvas units (the sprite's pixel
// size when 0), clipped at the rect's right and top edges; Cover scales it to fill the rect
// keeping its aspect, cutting the overflow evenly from both sides.
class Image : public Graphic {
public:
    enum class Type : int { Simple = 0, Tiled = 1, Cover = 2 };

    static constexpr const char* kTypeName = "Image";
    static void DescribeFields(ComponentTypeBuilder<Image>& type);

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    Vector2 tileSize() const { return tile_size_; }
    void SetTileSize(Vector2 size) { tile_size_ = size; }

private:
    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    Vector2 tile_size_{};
};

// Plain text in its node's rect, placed by a 9-way alignment; '\n' breaks lines, and with `wrap`
// lines also break to fit the rect's width. The font is a resource path or the name of a DejaVu
// face ("DejaVuSans", "DejaVuSans-Bold", ...); Korean and Japanese strings take the matching CJK
// face. The size is in canvas units. The line layout is worked out again only when the string,
// font, size, width or wrap changes.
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
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float lineSpacing() const { return line_spacing_; }
    void SetLineSpacing(float spacing) { line_spacing_ = spacing > 0.f ? spacing : 1.f; }

    // The lines for a box `width` canvas units wide (wrap needs it; 0 means unbounded).
    const TextLayout& Layout(float width) const;
    // Unbounded, one line per '\n': the size the text wants at its size, or at `size`.
    Vector2 PreferredSize() const { return PreferredSize(font_size_); }
    Vector2 PreferredSize(int size) const;
    // How often the layout was worked out (tests of the change check).
    int layoutCount() const { return layout_count_; }

private:
    std::string text_;
    std::string font_ = kDefaultFont;
    int font_size_ = 32;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool wrap_ = false;
    float line_spacing_ = 1.f;

    struct Cache {
        std::string text;
        std::string font;
        int size = 0;
        float width = -1.f;
        bool wrap = false;
        float spacing = 1.f;
        TextLayout layout;
        bool valid = false;
    };
    mutable Cache cache_;
    mutable int layout_count_ = 0;
};

}  // namespace engine
