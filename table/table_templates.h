#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/handle.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace Client::Object {

// Editor values of the card template.
struct CardTemplateValues {
    static constexpr const char* kPath = "Templates/Table/card";
    engine::Vector2 original_size{260.f, 360.f};
    // The art's card size (pixels at 100 per unit); the face and back groups scale it to the
    // template size.
    engine::Vector2 art_size{200.f, 280.f};
    // Face pieces in the face group (world units, from the card centre) and their orders.
    // The corner index sits in the card's top 25 art pixels, whole in the smallest fanned strip.
    engine::Vector3 main_position{0.f, -0.42f, 0.f};
    engine::Vector3 type_position{0.71f, 1.27f, 0.f};
    engine::Vector3 number_position{-0.68f, 1.27f, 0.f};
    int bg_order = 0;
    int main_order = 1;
    int type_order = 2;
    int number_order = 3;
    int back_order = 0;
};

// Editor values of the pile template (one for every pile). Only tableau piles fan; stock and
// foundation piles align None.
struct SlotTemplateValues {
    static constexpr const char* kPath = "Templates/Table/slot";
    engine::Vector2 original_size{260.f, 360.f};
    engine::Vector2 close_interval{0.f, 12.f};
    engine::Vector2 open_interval{0.f, 28.f};
    engine::Vector2 landscape_close_interval{0.f, 14.f};
    engine::Vector2 landscape_open_interval{0.f, 34.f};
    bool has_bg = true;
    float bg_alpha = 0.1f;
    int bg_sorting_order = -10;
    // The outline pictures' atlas and their size in pixels.
    const char* bg_atlas = "Art/Table/table";
    engine::Vector2 bg_art_size{200.f, 280.f};
};

// The table's templates, built by code and found by the resource paths the definition rows
// name. Each registry keeps one of these; templates live in the registry's world.
class TableTemplates {
public:
    using Builder = std::function<engine::Object*(engine::World&)>;

    // The built-in paths: the card, the pile and the group templates.
    static const std::map<std::string, Builder, std::less<>>& Builders();

    // Null (and one logged error) for an unknown path.
    const engine::Object* Get(engine::World& world, std::string_view path);

private:
    std::map<std::string, engine::Ref<engine::Object>, std::less<>> cache_;
};

}  // namespace Client::Object
