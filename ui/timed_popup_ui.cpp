/*
 * Runs the life of a self-closing popup: Open shows it and arms a timer, and the timer, the close
 * button and CloseEvent all end in RaiseClose.
 */
#include "ui/timed_popup_ui.h"

#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void TimedPopupUI::Open() {
    SetActive(true);
    closed_ = false;
    CancelInvoke(timer_);
    ChangedOrientation(UIManager::CurrentOrientation());
    // The wait is read when the timer is armed, so a later change of show_time_ affects the next
    // opening.
    timer_ = Invoke(show_time_, [this] {
        timer_ = {};
        CloseEvent();
    });
}

void TimedPopupUI::Deactive() {
    CancelInvoke(timer_);
    timer_ = {};
    SetActive(false);
}

void TimedPopupUI::ChangedOrientation(engine::ScreenOrientation orientation) {
    if (PopupRootUI* root = root_.get()) root->ApplyOrientation(orientation);
}

void TimedPopupUI::RaiseClose() {
    if (closed_ || !activeSelf()) return;
    // Set before onClose runs, so a handler that closes the popup again finds it already closed.
    closed_ = true;
    CancelInvoke(timer_);
    timer_ = {};
    if (onClose) onClose();
}

bool TimedPopupUI::AdoptRoot(engine::Object& root) {
    auto* scaled = root.GetComponent<PopupRootUI>();
    if (!scaled) return false;
    root_ = scaled;
    // A root without a positive time keeps the current value, 1 second by default.
    if (scaled->showTime() > 0.f) show_time_ = scaled->showTime();
    return true;
}

std::function<void()> TimedPopupUI::FindHandler(std::string_view name) {
    static const HandlerTable<TimedPopupUI> kHandlers{{"OnCloseClick", &TimedPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
