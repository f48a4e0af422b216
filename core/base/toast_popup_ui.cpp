/*
 * Shows a message at once and hides it with a delayed call.
 */
#include "core/base/toast_popup_ui.h"

namespace Client::Base::UI {

void ToastPopupUI::Show(const std::string& message) {
    if (engine::Text* text = message_text_.get()) text->SetText(message);
    if (engine::Object* root = root_object_.get()) root->SetActive(true);
    // The pending hide is cancelled first, or a message shown 1.5 s after another would vanish
    // after 0.5 s.
    CancelInvoke(hide_);
    hide_ = {};
    if (!isActiveAndEnabled()) return;
    hide_ = Invoke(kShowTime, [this] {
        hide_ = {};
        if (engine::Object* root = root_object_.get()) root->SetActive(false);
    });
}

bool ToastPopupUI::IsShow() const {
    const engine::Object* root = root_object_.get();
    return root && root->activeSelf();
}

}  // namespace Client::Base::UI
