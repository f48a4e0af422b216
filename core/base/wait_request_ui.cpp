/*
 * Keeps a request count and switches the root object to match it.
 */
#include "core/base/wait_request_ui.h"

#include <algorithm>

namespace Client::Base::UI {

void WaitRequestUI::Show(bool show) {
    request_count_ = show ? request_count_ + 1 : std::max(0, request_count_ - 1);
    if (engine::Object* root = root_object_.get()) {
        const bool up = request_count_ > 0;
        // Switched only on a change, so going from 1 to 2 requests leaves the root alone.
        if (root->activeSelf() != up) root->SetActive(up);
    }
}

bool WaitRequestUI::IsShow() const {
    const engine::Object* root = root_object_.get();
    return root && root->activeSelf();
}

}  // namespace Client::Base::UI
