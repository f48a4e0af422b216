#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/component.h"
#include "engine/pointer_handler.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// A clickable node: a click raises onClick while the button is interactable and enabled.
// `handler` names the screen operation a layout binds the click to.
class Button : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Button";
    static void DescribeFields(ComponentTypeBuilder<Button>& type);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    const std::string& handler() const { return handler_; }
    void SetHandler(std::string handler) { handler_ = std::move(handler); }

    // A click as the pointer would give it.
    void Click();
    void OnPointerClick(const PointerEventData& event) override;

    Event<> onClick;

private:
    bool interactable_ = true;
    std::string handler_;
};

}  // namespace engine
