/*
 * Sets a popup root's uniform scale, and optionally its rect size, from the screen orientation,
 * using values the layout's fields supply.
 */
#include "ui/popup_root_ui.h"

#include "core/base/resolution.h"
#include "engine/base/math_json.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/rect_transform.h"

namespace Client::UI {

void PopupRootUI::DescribeFields(engine::ComponentTypeBuilder<PopupRootUI>& type) {
    type.Field("landscape_scale", &PopupRootUI::landscape_scale_)
        .Field("portrait_size", &PopupRootUI::portrait_size_)
        .Field("landscape_size", &PopupRootUI::landscape_size_)
        .Field("show_time", &PopupRootUI::show_time_);
}

void PopupRootUI::ApplyOrientation(engine::ScreenOrientation orientation) {
    const bool portrait = Base::ReduceOrientation(orientation) == engine::ScreenOrientation::Portrait;
    const float s = portrait ? 1.f : landscape_scale_;
    SetLocalScale({s, s, s});
    const engine::Vector2 size = portrait ? portrait_size_ : landscape_size_;
    // Both components must be positive: the default {0, 0}, or a half-filled size such as {900,
    // 0}, leaves the rect alone, so a popup can use the scale without the size.
    if (size.x > 0.f && size.y > 0.f) {
        if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
    }
}

}  // namespace Client::UI
