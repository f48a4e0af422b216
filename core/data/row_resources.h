#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/object_template.h"
#include "engine/sprite.h"

// The pictures and templates that definition rows name, loaded from the current resources on every
// request; the rows keep none of them. Each gives none when there are no resources or nothing there.
namespace Client::Data::Definition::RowResources {

std::optional<engine::Sprite> AtlasPicture(std::string_view atlas_path, std::string_view name);
std::optional<engine::Sprite> TexturePicture(std::string_view path);
std::shared_ptr<const engine::ObjectTemplate> Template(std::string_view path);

}  // namespace Client::Data::Definition::RowResources
