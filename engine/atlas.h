#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"

namespace engine {

class Resources;

// One named picture inside an atlas texture.
struct AtlasSprite {
    std::string name;
    Rect rect;                      // pixels, origin at the top left of the texture
    Vector2 pivot{0.5f, 0.5f};      // fraction of the rect
    float pixelsPerUnit = 100.f;
    constexpr bool operator==(const AtlasSprite&) const = default;
};

// Sprite atlas data, read from "<path>.atlas.json":
//   {"texture": "Cards/cards",                      resource path of the PNG, extension-less
//    "sprites": {"spade_1": {"rect": [x, y, w, h],  pixels from the top left; w, h > 0
//                            "pivot": [0.5, 0.5],   optional
//                            "ppu": 100}}}          optional, > 0
// A malformed sprite is skipped with an error line; the texture itself is bound by the renderer.
class Atlas {
public:
    // Null, with an error line naming `origin`, when the text is not atlas data.
    static std::shared_ptr<const Atlas> Parse(std::string_view text, std::string_view origin);

    const std::string& texture() const { return texture_; }
    const std::map<std::string, AtlasSprite, std::less<>>& sprites() const { return sprites_; }
    // Null when the atlas has no sprite of that name.
    const AtlasSprite* Find(std::string_view name) const;

private:
    std::string texture_;
    std::map<std::string, AtlasSprite, std::less<>> sprites_;
};

// The atlas at `path`, parsed once and shared through the resource cache. Null when missing (debug
// line) or malformed (error line).
std::shared_ptr<const Atlas> LoadAtlas(Resources& resources, std::string_view path);
// A sprite by (atlas path, sprite name); none when either is absent.
std::optional<AtlasSprite> FindAtlasSprite(Resources& resources, std::string_view atlas_path,
                                           std::string_view sprite_name);

}  // namespace engine
