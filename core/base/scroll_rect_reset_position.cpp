/*
 * Resets a list's scroll position on enable; a failed scroll rect lookup is not remembered, so the
 * next enable tries again.
 */
#include "core/base/scroll_rect_reset_position.h"

namespace Client::Base::UI {

engine::ScrollRect* ScrollRectResetPosition::scrollRect() {
    if (!scroll_rect_) scroll_rect_ = gameObject().GetComponent<engine::ScrollRect>();
    return scroll_rect_.get();
}

void ScrollRectResetPosition::OnEnable() {
    if (engine::ScrollRect* scroll = scrollRect()) scroll->SetNormalizedPosition({1.f, 1.f});
}

}  // namespace Client::Base::UI
