/*
 * Keeps the right anchor of a fill node equal to a value: both setters store their input and then
 * call Apply, which does nothing while no fill is set.
 */
#include "engine/slider.h"

#include <algorithm>

#include "engine/component_registry.h"
#include "engine/rect_transform.h"

namespace engine {

void Slider::DescribeFields(ComponentTypeBuilder<Slider>& type) {
    type.Field("value", &Slider::value_).Reference("fill", &Slider::fill_);
}

void Slider::SetValue(float value) {
    value_ = std::clamp(value, 0.f, 1.f);
    Apply();
}

void Slider::SetFill(RectTransform* fill) {
    fill_ = fill;
    Apply();
}

void Slider::Apply() {
    RectTransform* fill = fill_.get();
    if (!fill) return;
    // DescribeFields also exposes value_, so it may hold a number that SetValue never clamped.
    value_ = std::clamp(value_, 0.f, 1.f);
    fill->SetAnchors({0.f, fill->anchorMin().y}, {value_, fill->anchorMax().y});
}

}  // namespace engine
