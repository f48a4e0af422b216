#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class Resources;
class World;

// An object tree as data, instantiated through the component registry:
//   {"name": "Card", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1.5]}},
//                   {"type": "ScrollRect", "refs": {"content": "View/List:RectTransform"}}],
//    "children": [{"name": "View", ...}]}
// A reference is a path of child names from the template's root ("" is the root itself), with
// ":TypeName" for a component of that object. Every instance is a deep, independent copy.
class ObjectTemplate {
public:
    // Null, with an error line naming `origin`, when the text is not a template.
    static std::shared_ptr<const ObjectTemplate> Parse(std::string_view text, std::string_view origin);
    // "<path>.tpl.json", parsed once through the resource cache.
    static std::shared_ptr<const ObjectTemplate> Load(Resources& resources, std::string_view path);

    // Awake and enabled before it returns (no parent: the active scene). Malformed parts log an
    // error and are left out.
    Object* Instantiate(World& world, Object* parent = nullptr) const;

    const std::string& origin() const { return origin_; }

private:
    nlohmann::json root_;
    std::string origin_;
};

// Registers the rendering and UI component types by name, so that templates can create them.
void RegisterRenderComponentTypes();

}  // namespace engine
