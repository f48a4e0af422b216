#include "engine/image.h"

#include "engine/base/math_json.h"
#include "engine/sprite_json.h"

namespace engine {

void Image::DescribeFields(ComponentTypeBuilder<Image>& type) {
    type.Field("sprite", &Image::sprite_).Field<Color>("color", &Image::color_).Field<bool>("raycastTarget", &Image::raycast_target_);
}

void Text::DescribeFields(ComponentTypeBuilder<Text>& type) {
    type.Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Field("fontSize", &Text::font_size_)
        .Field<Color>("color", &Text::color_)
        .Field<bool>("raycastTarget", &Text::raycast_target_);
}

}  // namespace engine
