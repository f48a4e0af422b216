#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/sprite.h"

// JSON form of a sprite field in template data:
//   null                                              no sprite
//   {"atlas": "Cards/cards", "name": "spade_1"}       a sprite of an atlas (current resources)
//   {"texture": "UI/bar", "rect": [x, y, w, h], "pivot": [0.5, 0.5], "ppu": 100}
// An atlas sprite that cannot be found is a conversion error.
namespace engine {
void to_json(nlohmann::json& j, const Sprite& sprite);
void from_json(const nlohmann::json& j, Sprite& sprite);
}  // namespace engine

template <>
struct nlohmann::adl_serializer<std::optional<engine::Sprite>> {
    static void to_json(json& j, const std::optional<engine::Sprite>& sprite) {
        if (sprite) {
            j = *sprite;
        } else {
            j = nullptr;
        }
    }
    static void from_json(const json& j, std::optional<engine::Sprite>& sprite) {
        if (j.is_null()) {
            sprite.reset();
        } else {
            sprite = j.get<engine::Sprite>();
        }
    }
};
