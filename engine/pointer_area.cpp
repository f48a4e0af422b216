/*
 * Turns pointer presses and releases into onDown and onUp events.
 */
#include "engine/pointer_area.h"

#include "engine/component_registry.h"

namespace engine {

void PointerArea::DescribeFields(ComponentTypeBuilder<PointerArea>& type) {
    type.Field("downHandler", &PointerArea::down_handler_).Field("upHandler", &PointerArea::up_handler_)
        .Field("cancelHandler", &PointerArea::cancel_handler_);
}

void PointerArea::OnPointerDown(const PointerEventData& /*event*/) {
    if (isActiveAndEnabled()) onDown.Raise();
}

// Not gated like the press: an area disabled while held still passes on the release it is given.
void PointerArea::OnPointerUp(const PointerEventData& event) { onUp.Raise(event.cancelled); }

}  // namespace engine
