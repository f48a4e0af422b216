#pragma once

#include <string>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"

namespace Client::Base::UI {

// A short message over the screens; its own object hides it again.
class ToastPopupUI : public MonoCache {
public:
    static ToastPopupUI* instance() { return instance_.get(); }

    void Show(const std::string& message);

    void SetRootObject(engine::Object* root) { root_object_ = root; }
    void SetMessageText(engine::Text* text) { message_text_ = text; }

protected:
    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<ToastPopupUI> instance_;
    engine::Ref<engine::Object> root_object_;
    engine::Ref<engine::Text> message_text_;
};

}  // namespace Client::Base::UI
