#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/component.h"
#include "engine/pointer_handler.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;

// A node that reports presses and releases on it: onDown, then onUp with whether the release was
// cancelled (focus loss, pause). `downHandler`, `upHandler` and `cancelHandler` name the screen
// operations a layout binds them to (a cancelled release goes to the cancel handler when named).
class PointerArea : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static constexpr const char* kTypeName = "PointerArea";
    static void DescribeFields(ComponentTypeBuilder<PointerArea>& type);

    const std::string& downHandler() const { return down_handler_; }
    const std::string& upHandler() const { return up_handler_; }
    const std::string& cancelHandler() const { return cancel_handler_; }
    void SetHandlers(std::string down, std::string up, std::string cancel = {}) {
        down_handler_ = std::move(down);
        up_handler_ = std::move(up);
        cancel_handler_ = std::move(cancel);
    }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    Event<> onDown;
    Event<bool> onUp;

private:
    std::string down_handler_;
    std::string up_handler_;
    std::string cancel_handler_;
};

}  // namespace engine
