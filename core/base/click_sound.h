#pragma once

#include <string>

#include "core/base/mono_cache.h"
#include "engine/pointer_handler.h"

namespace Client::Base::UI {

// Plays a sound key when its element is clicked.
class ClickSound : public MonoCache, public engine::PointerClickHandler {
public:
    // A click dispatched to the element by the UI input.
    void OnPointerClick(const engine::PointerEventData&) override { OnPointerClick(); }
    void OnPointerClick();

    const std::string& key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

private:
    std::string key_ = "KEY_BUTTON_CLICK";
};

}  // namespace Client::Base::UI
