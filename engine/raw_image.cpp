/*
 * Shows a picture from one of two sources, a resource path or an already decoded texture, and
 * setting one drops the other. Both end in SetSprite. A decoded texture is first stored in the
 * resources cache under a made-up path, because the sprite refers to its texture by path;
 * ReleasePicture removes that entry.
 */
#include "engine/raw_image.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/math_json.h"
#include "engine/resources.h"
#include "engine/texture.h"

namespace engine {

void RawImage::DescribeFields(ComponentTypeBuilder<RawImage>& type) {
    type.Field("texture", &RawImage::texture_)
        .Field<Color>("color", &RawImage::color_)
        .Field<bool>("raycastTarget", &RawImage::raycast_target_);
}

void RawImage::Awake() {
    // Load begins by clearing the sprite, so it is skipped without a path to keep a picture set
    // earlier.
    if (!texture_.empty()) Load();
}

bool RawImage::SetTexture(std::string path) {
    ReleasePicture();
    texture_ = std::move(path);
    return Load();
}

void RawImage::SetPicture(std::shared_ptr<const Texture> picture) {
    // A null picture passes this test on purpose, so that it also clears an image set by path.
    if (picture && picture == picture_) return;
    ReleasePicture();
    texture_.clear();
    SetSprite(std::nullopt);
    Resources* resources = Resources::Current();
    if (!picture || !resources) return;
    // Shared by all images: two of them showing the same texture get separate cache entries, and
    // releasing one leaves the other's alone.
    static uint64_t next = 0;
    picture_path_ = "memory/picture/" + std::to_string(++next);
    resources->StoreCached<Texture>(picture_path_, picture);
    SetSprite(Sprite::WholeTexture(picture_path_, {static_cast<float>(picture->width()), static_cast<float>(picture->height())}));
    picture_ = std::move(picture);
}

void RawImage::ReleasePicture() {
    if (!picture_path_.empty()) {
        // Needs the same current resources that stored the entry.
        if (Resources* resources = Resources::Current()) resources->Release(picture_path_);
    }
    picture_path_.clear();
    picture_.reset();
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
