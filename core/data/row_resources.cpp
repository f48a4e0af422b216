/*
 * Turns the asset paths held in definition rows into sprites and object templates. Each function
 * looks up the current resources first and gives up before loading when they are absent or a name
 * it needs is empty.
 */
#include "core/data/row_resources.h"

#include "engine/resources.h"

namespace Client::Data::Definition::RowResources {

std::optional<engine::Sprite> AtlasPicture(std::string_view atlas_path, std::string_view name) {
    engine::Resources* resources = engine::Resources::Current();
    // Must come first because resources is dereferenced below; an atlas picture needs both the
    // atlas path and the name within it.
    if (!resources || atlas_path.empty() || name.empty()) return std::nullopt;
    return engine::Sprite::FromAtlas(*resources, atlas_path, name);
}

std::optional<engine::Sprite> TexturePicture(std::string_view path) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources || path.empty()) return std::nullopt;
    return engine::Sprite::FromTexture(*resources, path);
}

std::shared_ptr<const engine::ObjectTemplate> Template(std::string_view path) {
    engine::Resources* resources = engine::Resources::Current();
    if (!resources || path.empty()) return nullptr;
    return engine::ObjectTemplate::Load(*resources, path);
}

}  // namespace Client::Data::Definition::RowResources
