#pragma once

#include <string>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"

namespace Client::Base::UI {

// A short message over the screens; it hides itself kShowTime after the last Show.
class ToastPopupUI : public MonoCache {
public:
    static constexpr double kShowTime = 2.0;
    static ToastPopupUI* instance() { return instance_.get(); }

    // Sets the text and shows it; a Show while shown restarts the time.
    void Show(const std::string& message);
    bool IsShow() const;

    void SetRootObject(engine::Object* root) { root_object_ = root; }
    void SetMessageText(engine::Text* text) { message_text_ = text; }

protected:
    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<ToastPopupUI> instance_;
    engine::Ref<engine::Object> root_object_;
    engine::Ref<engine::Text> message_text_;
    engine::RoutineHandle hide_{};
};

}  // namespace Client::Base::UI
