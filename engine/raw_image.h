#pragma once

#include <memory>
#include <string>

#include "engine/image.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Texture;

// An image of one whole picture: `texture` is a resource path (a PNG), read through the current
// resources when set, and shown stretched over the node. A path with no picture shows nothing,
// with one error line per path, and keeps no old picture. A decoded picture (a downloaded one) is
// shown with SetPicture: the current resources cache keep it under a path of its own while shown.
class RawImage : public Image {
public:
    static constexpr const char* kTypeName = "RawImage";
    static void DescribeFields(ComponentTypeBuilder<RawImage>& type);

    const std::string& texture() const { return texture_; }
    // True when the picture was found; an empty path clears the image.
    bool SetTexture(std::string path);
    // Shows a decoded picture; none clears the image. The same picture again changes nothing.
    void SetPicture(std::shared_ptr<const Texture> picture);
    const std::shared_ptr<const Texture>& picture() const { return picture_; }
    // The picture's size in pixels; zero without one.
    Vector2 textureSize() const;

protected:
    void Awake() override;
    void OnDestroy() override { ReleasePicture(); }

private:
    bool Load();
    void ReleasePicture();

    std::string texture_;
    std::shared_ptr<const Texture> picture_;
    std::string picture_path_;
};

}  // namespace engine
