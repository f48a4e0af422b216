/*
 * Builds live objects from a JSON tree in two passes. Build first creates a hidden source tree
 * with its components and collects their references; Instantiate then resolves those against the
 * finished tree, copies it with World::Instantiate and destroys the source. Parse and Load only
 * check that the text is a JSON object, so errors deeper in the tree show up at each Instantiate.
 */
#include "engine/object_template.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/math_json.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/color_text_tint.h"
#include "engine/dropdown.h"
#include "engine/grid_layout.h"
#include "engine/image.h"
#include "engine/localized_text.h"
#include "engine/object.h"
#include "engine/particle_burst.h"
#include "engine/pointer_area.h"
#include "engine/raw_image.h"
#include "engine/rect_mask.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/sorting_group.h"
#include "engine/sprite_renderer.h"
#include "engine/toggle.h"
#include "engine/world.h"

namespace engine {

namespace {

constexpr std::string_view kLog = "template";

// A reference that waits until the whole tree exists, because it may name an object built later.
// The refs pointer leads into the template's own JSON, which must stay unchanged until Instantiate
// has used it.
struct PendingRefs {
    Component* component;
    const ComponentType* type;
    const nlohmann::json* refs;
};

// Creates one node and, by recursion, its subtree. Without a parent the node becomes a template
// root, which belongs to no scene and so stays asleep while it is filled in. Null means the World
// made no object; for a child, that drops its whole subtree and the siblings still follow.
Object* Build(World& world, const nlohmann::json& node, Object* parent, const std::string& origin,
              std::vector<PendingRefs>& pending) {
    const std::string name = node.value("name", std::string("Object"));
    Object* o = parent ? world.CreateObject(name, parent) : world.CreateTemplate(name);
    if (!o) return nullptr;
    // The four values share one try block, so the first unreadable one also skips those after it:
    // a bad position leaves scale and active at their defaults. Components and children are still
    // built.
    try {
        if (node.contains("tag")) o->SetTag(node["tag"].get<std::string>());
        if (node.contains("position")) o->transform().SetLocalPosition(node["position"].get<Vector3>());
        if (node.contains("scale")) o->transform().SetLocalScale(node["scale"].get<Vector3>());
        if (node.contains("active")) o->SetActive(node["active"].get<bool>());
    } catch (const nlohmann::json::exception&) {
        Log::Error(kLog, origin + ": '" + name + "' has an unreadable tag, position, scale or active flag");
    }
    if (const auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Log::Error(kLog, origin + ": a component of '" + name + "' has no type name");
                continue;
            }
            const std::string type_name = c["type"].get<std::string>();
            Component* added = world.AddComponentByName(*o, type_name, c.value("fields", nlohmann::json::object()));
            // A component that could not be added has nothing to set, so its references are
            // dropped with it.
            if (added && c.contains("refs")) pending.push_back({added, ComponentRegistry::Find(type_name), &c["refs"]});
        }
    }
    if (const auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const auto& child : *it) {
            if (child.is_object()) Build(world, child, o, origin, pending);
        }
    }
    return o;
}

// Splits at the first colon: "View/List:RectTransform" gives the path "View/List" and the type
// "RectTransform", while ":Image" means the first Image on the root. Without a type the result is
// the object's own handle. Type names must match exactly, and a failed lookup logs and returns an
// empty handle.
Handle Resolve(const Object& root, const std::string& ref, const std::string& origin) {
    std::string path = ref;
    std::string type_name;
    if (const auto colon = ref.find(':'); colon != std::string::npos) {
        path = ref.substr(0, colon);
        type_name = ref.substr(colon + 1);
    }
    const Object* target = path.empty() ? &root : root.FindChild(path);
    if (!target) {
        Log::Error(kLog, origin + ": reference '" + ref + "' names no object of the template");
        return {};
    }
    if (type_name.empty()) return target->handle();
    for (size_t i = 0; i < target->componentCount(); ++i) {
        const Component* c = target->component(i);
        if (c->typeName() == type_name) return c->handle();
    }
    Log::Error(kLog, origin + ": reference '" + ref + "' names no component of that type");
    return {};
}

}  // namespace

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Parse(std::string_view text, std::string_view origin) {
    auto t = std::make_shared<ObjectTemplate>();
    t->origin_ = std::string(origin);
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check rejects together with arrays and plain values.
    t->root_ = nlohmann::json::parse(text, nullptr, false);
    if (t->root_.is_discarded() || !t->root_.is_object()) {
        Log::Error(kLog, t->origin_ + ": not a template (a JSON object is expected)");
        return nullptr;
    }
    return t;
}

std::shared_ptr<const ObjectTemplate> ObjectTemplate::Load(Resources& resources, std::string_view path) {
    return resources.LoadCached<ObjectTemplate>(path, [&]() -> std::shared_ptr<const ObjectTemplate> {
        const auto file = resources.ResolveTemplate(path);
        if (!file) {
            Log::Debug(kLog, "no template at '" + std::string(path) + "'");
            return nullptr;
        }
        // A file that cannot be opened reads as empty text, which Parse then reports as not being
        // a template.
        std::ifstream in(*file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Parse(text, path);
    });
}

Object* ObjectTemplate::Instantiate(World& world, Object* parent) const {
    // Must come before Build, which finds component types by name alone.
    RegisterRenderComponentTypes();
    std::vector<PendingRefs> pending;
    Object* source = Build(world, root_, nullptr, origin_, pending);
    if (!source) return nullptr;
    for (const auto& p : pending) {
        // References that are not a JSON object are skipped without a log line.
        if (!p.type || !p.refs->is_object()) continue;
        for (const auto& [field, value] : p.refs->items()) {
            const ComponentRefField* ref = nullptr;
            for (const auto& r : p.type->refs) {
                if (r.name == field) ref = &r;
            }
            if (!ref) {
                Log::Error(kLog, origin_ + ": " + p.type->name + " has no reference '" + field + "'");
                continue;
            }
            std::vector<Handle> handles;
            // A string gives one handle and an array gives one for each string in it; other
            // elements are skipped. A reference that fails to resolve still takes its place as an
            // empty handle, so ["A", "Missing", "B"] yields three handles with the middle one
            // empty. Any other kind of value passes an empty list to the setter.
            if (value.is_string()) {
                handles.push_back(Resolve(*source, value.get<std::string>(), origin_));
            } else if (value.is_array()) {
                for (const auto& v : value) {
                    if (v.is_string()) handles.push_back(Resolve(*source, v.get<std::string>(), origin_));
                }
            }
            ref->set(*p.component, handles);
        }
    }
    // The copy is made only after all references are set, so it starts from complete components.
    // The source has then done its work and is destroyed, even when no instance came back.
    Object* instance = world.Instantiate(*source, parent);
    world.Destroy(source);
    return instance;
}

// Object::AddComponent registers its type on use, but a template has only the name as text. A new
// component type that templates should create through this path needs a line here, unless
// something else registers it earlier.
void RegisterRenderComponentTypes() {
    RegisterComponentType<SpriteRenderer>();
    RegisterComponentType<SortingGroup>();
    RegisterComponentType<BoxCollider2D>();
    RegisterComponentType<Camera>();
    RegisterComponentType<RectTransform>();
    RegisterComponentType<Canvas>();
    RegisterComponentType<CanvasScaler>();
    RegisterComponentType<CanvasGroup>();
    RegisterComponentType<Image>();
    RegisterComponentType<Text>();
    RegisterComponentType<ScrollRect>();
    RegisterComponentType<Button>();
    RegisterComponentType<PointerArea>();
    RegisterComponentType<Slider>();
    RegisterComponentType<LocalizedText>();
    RegisterComponentType<Toggle>();
    RegisterComponentType<Dropdown>();
    RegisterComponentType<GridLayout>();
    RegisterComponentType<ParticleBurst>();
    RegisterComponentType<ColorTextTint>();
    RegisterComponentType<RawImage>();
    RegisterComponentType<RectMask>();
    RegisterComponentType<DropdownItem>();
    RegisterComponentType<ToggleGroup>();
}

}  // namespace engine
