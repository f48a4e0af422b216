#pragma once

#include <string>

#include "core/base/mono_cache.h"

namespace Client::Base::UI {

// Plays a sound key when its element is clicked.
class ClickSound : public MonoCache {
public:
    // The element's pointer-click notification.
    void OnPointerClick();

    const std::string& key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

private:
    std::string key_ = "KEY_BUTTON_CLICK";
};

}  // namespace Client::Base::UI
