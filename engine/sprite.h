#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

class Resources;

// A picture inside a texture: the texture's resource path, the pixel rectangle (top-left origin),
// the pivot as a fraction of the rectangle and the pixels per world unit.
struct Sprite {
    std::string name;
    std::string texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    bool operator==(const Sprite&) const = default;

    // Size in world units.
    Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // The sprite `name` of the atlas at `atlas_path`; none when either is absent.
    static std::optional<Sprite> FromAtlas(Resources& resources, std::string_view atlas_path, std::string_view name);
    // The whole texture as one sprite (its size is read when drawn, so `size` must be given).
    static Sprite WholeTexture(std::string texture, Vector2 size, float pixels_per_unit = 100.f);
    // The whole PNG texture at `path`, its size read from the file; none when it is missing or no PNG.
    static std::optional<Sprite> FromTexture(Resources& resources, std::string_view path,
                                             float pixels_per_unit = 100.f);
};

}  // namespace engine
