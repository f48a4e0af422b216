#include "engine/raw_image.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/math_json.h"
#include "engine/resources.h"

namespace engine {

void RawImage::DescribeFields(ComponentTypeBuilder<RawImage>& type) {
    type.Field("texture", &RawImage::texture_)
        .Field<Color>("color", &RawImage::color_)
        .Field<bool>("raycastTarget", &RawImage::raycast_target_);
}

void RawImage::Awake() {
    if (!texture_.empty()) Load();
}

bool RawImage::SetTexture(std::string path) {
    texture_ = std::move(path);
    return Load();
}

Vector2 RawImage::textureSize() const {
    return sprite() ? Vector2{sprite()->rect.width, sprite()->rect.height} : Vector2{};
}

bool RawImage::Load() {
    SetSprite(std::nullopt);
    if (texture_.empty()) return true;
    Resources* resources = Resources::Current();
    std::optional<Sprite> picture = resources ? Sprite::FromTexture(*resources, texture_) : std::nullopt;
    if (!picture) {
        Log::Once("raw-image-" + texture_, LogLevel::Error, "ui", "no picture at '" + texture_ + "'");
        return false;
    }
    SetSprite(std::move(picture));
    return true;
}

}  // namespace engine
