/*
 * Describes the fields of images and texts to the component type builder, and keeps a text's line
 * layout between calls. Layout stores one result together with the inputs that produced it.
 * PreferredSize shares that entry only when it asks for the same unwrapped layout.
 */
#include "engine/image.h"

#include "engine/base/math_json.h"
#include "engine/sprite_json.h"

namespace engine {

void Image::DescribeFields(ComponentTypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite_)
        .Field<Color>("color", &Image::color_)
        .Field<bool>("raycastTarget", &Image::raycast_target_)
        .Field("type", &Image::type_)
        .Field("tileSize", &Image::tile_size_);
}

const TextLayout& Text::Layout(float width) const {
    // Without wrap the width is replaced by 0, so boxes 100 and 200 wide share one entry.
    const float used = wrap_ ? width : 0.f;
    if (!cache_.valid || cache_.text != text_ || cache_.font != font_ || cache_.size != font_size_ ||
        cache_.width != used || cache_.wrap != wrap_ || cache_.spacing != line_spacing_) {
        cache_.layout = LayoutText(text_, font_, font_size_, used, wrap_, line_spacing_);
        cache_.text = text_;
        cache_.font = font_;
        cache_.size = font_size_;
        cache_.width = used;
        cache_.wrap = wrap_;
        cache_.spacing = line_spacing_;
        cache_.valid = true;
        ++layout_count_;
    }
    // The reference points into the cache, so the next call that misses overwrites what it shows.
    return cache_.layout;
}

Vector2 Text::PreferredSize(int size) const {
    if (size == font_size_ && !wrap_) return Layout(0.f).size();
    // Laid out apart from the cache, since storing this variant would evict the layout made for
    // the box's width.
    return LayoutText(text_, font_, size, 0.f, false, line_spacing_).size();
}

void Text::DescribeFields(ComponentTypeBuilder<Text>& type) {
    type.Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::font_size_)
        .Field<Color>("color", &Text::color_)
        .Field<bool>("raycastTarget", &Text::raycast_target_)
        .Field("alignment", &Text::alignment_)
        .Field("wrap", &Text::wrap_)
        .Field("lineSpacing", &Text::line_spacing_);
}

}  // namespace engine
