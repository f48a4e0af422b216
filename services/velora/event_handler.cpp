/*
 * Turns the SDK's text messages into typed virtual calls: ReceiveMessage picks a binding by its
 * exact name, and the binding converts the argument and calls the handler that a subclass may
 * override.
 */
#include "services/velora/event_handler.h"

#include <charconv>

#include "engine/object.h"
#include "engine/world.h"

namespace Velora {

void EventHandler::Awake() {
    object().SetName(handlerName);
    // Only an object without a parent is marked here; one with a parent is just renamed.
    if (object().parent() == nullptr) object().world().MarkPersistent(object());
}

int EventHandler::ReadCloseType(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "2" gives 2, while "", "2x" and a number too large for an int give CLOSE_UNREADABLE.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return CLOSE_UNREADABLE;
    return value;
}

void EventHandler::onCloseBinding(std::string_view type) { onClose(ReadCloseType(type)); }

bool EventHandler::ReceiveMessage(std::string_view method, std::string_view argument) {
    if (method == "onFailureBinding") {
        onFailureBinding(argument);
    } else if (method == "onLoadBinding") {
        onLoadBinding(argument);
    } else if (method == "onShowBinding") {
        onShowBinding(argument);
    } else if (method == "onClickBinding") {
        onClickBinding(argument);
    } else if (method == "onCloseBinding") {
        onCloseBinding(argument);
    } else if (method == "onVideoCompletedBinding") {
        onVideoCompletedBinding(argument);
    } else {
        return false;
    }
    return true;
}

}  // namespace Velora
