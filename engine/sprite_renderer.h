#pragma once

#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/sprite.h"
#include "engine/tintable.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// Draws a sprite in the world at its object's transform; a negative scale flips it. No sprite
// draws nothing. Sorts by (sortingOrder, creation number), or inside its SortingGroup.
class SpriteRenderer : public Component, public Tintable {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void DescribeFields(ComponentTypeBuilder<SpriteRenderer>& type);

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

    Color color() const override { return color_; }
    void SetColor(Color color) override { color_ = color; }

    int32_t sortingOrder() const { return sorting_order_; }
    void SetSortingOrder(int32_t order) { sorting_order_ = order; }

private:
    std::optional<Sprite> sprite_;
    Color color_;
    int32_t sorting_order_ = 0;
};

}  // namespace engine
