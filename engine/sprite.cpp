#include "engine/sprite.h"

#include "engine/atlas.h"
#include "engine/base/math_json.h"
#include "engine/resources.h"
#include "engine/sprite_json.h"

namespace engine {

std::optional<Sprite> Sprite::FromAtlas(Resources& resources, std::string_view atlas_path, std::string_view name) {
    auto atlas = LoadAtlas(resources, atlas_path);
    if (!atlas) return std::nullopt;
    const AtlasSprite* found = atlas->Find(name);
    if (!found) return std::nullopt;
    Sprite s;
    s.name = found->name;
    s.texture = atlas->texture();
    s.rect = found->rect;
    s.pivot = found->pivot;
    s.pixelsPerUnit = found->pixelsPerUnit > 0.f ? found->pixelsPerUnit : 100.f;
    return s;
}

Sprite Sprite::WholeTexture(std::string texture, Vector2 size, float pixels_per_unit) {
    Sprite s;
    s.name = texture;
    s.texture = std::move(texture);
    s.rect = {0.f, 0.f, size.x, size.y};
    s.pixelsPerUnit = pixels_per_unit > 0.f ? pixels_per_unit : 100.f;
    return s;
}

void to_json(nlohmann::json& j, const Sprite& sprite) {
    j = {{"texture", sprite.texture}, {"rect", sprite.rect}, {"pivot", sprite.pivot}, {"ppu", sprite.pixelsPerUnit}};
    if (!sprite.name.empty()) j["name"] = sprite.name;
}

void from_json(const nlohmann::json& j, Sprite& sprite) {
    if (j.contains("atlas")) {
        Resources* resources = Resources::Current();
        std::optional<Sprite> found;
        if (resources) found = Sprite::FromAtlas(*resources, j.at("atlas").get<std::string>(), j.at("name").get<std::string>());
        if (!found) throw nlohmann::json::other_error::create(501, "atlas sprite not found", &j);
        sprite = *found;
        return;
    }
    sprite = Sprite{};
    sprite.texture = j.at("texture").get<std::string>();
    sprite.rect = j.at("rect").get<Rect>();
    sprite.name = j.value("name", sprite.texture);
    if (j.contains("pivot")) sprite.pivot = j["pivot"].get<Vector2>();
    sprite.pixelsPerUnit = j.value("ppu", 100.f);
    if (!(sprite.pixelsPerUnit > 0.f)) sprite.pixelsPerUnit = 100.f;
}

}  // namespace engine
