/*
 * Binds field names to the private members of SpriteRenderer and SortingGroup; both use the name
 * "sortingOrder", each for its own member, so the two orders are set independently.
 */
#include "engine/sprite_renderer.h"

#include "engine/base/math_json.h"
#include "engine/sorting_group.h"
#include "engine/sprite_json.h"

namespace engine {

void SpriteRenderer::DescribeFields(ComponentTypeBuilder<SpriteRenderer>& type) {
    type.Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("sortingOrder", &SpriteRenderer::sorting_order_);
}

void SortingGroup::DescribeFields(ComponentTypeBuilder<SortingGroup>& type) {
    type.Field("sortingOrder", &SortingGroup::sorting_order_);
}

}  // namespace engine
