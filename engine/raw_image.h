#pragma once

#include <string>

#include "engine/image.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// An image of one whole picture: `texture` is a resource path (a PNG), read through the current
// resources when set, and shown stretched over the node. A path with no picture shows nothing,
// with one error line per path, and keeps no old picture.
class RawImage : public Image {
public:
    static constexpr const char* kTypeName = "RawImage";
    static void DescribeFields(ComponentTypeBuilder<RawImage>& type);

    const std::string& texture() const { return texture_; }
    // True when the picture was found; an empty path clears the image.
    bool SetTexture(std::string path);
    // The picture's size in pixels; zero without one.
    Vector2 textureSize() const;

protected:
    void Awake() override;

private:
    bool Load();

    std::string texture_;
};

}  // namespace engine
