#include "core/base/toast_popup_ui.h"

namespace Client::Base::UI {

void ToastPopupUI::Show(const std::string& message) {
    if (engine::Text* text = message_text_.get()) text->SetText(message);
    if (engine::Object* root = root_object_.get()) root->SetActive(true);
}

}  // namespace Client::Base::UI
