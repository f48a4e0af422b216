/*
 * Turns a pointer click or a direct Click call into onClick, raised only while the button is
 * interactable, active and enabled.
 */
#include "engine/button.h"

#include "engine/component_registry.h"

namespace engine {

void Button::DescribeFields(ComponentTypeBuilder<Button>& type) {
    type.Field("interactable", &Button::interactable_).Field("handler", &Button::handler_);
}

void Button::Click() {
    if (interactable_ && isActiveAndEnabled()) onClick.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Click(); }

}  // namespace engine
