/*
 * Shows an invitation with three answers and hands the chosen one to its opener. Taps arrive by
 * handler name and end in a callback, which may be unset. No answer hides the popup by itself, so
 * the callback's owner has to do that.
 */
#include "ui/daily_challenge_induce_popup_ui.h"

#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void DailyChallengeInducePopupUI::Active(const Base::Params&) {
    SetActive(true);
    // Without this, a popup opened after a turn would keep the scale of the former orientation.
    ChangedOrientation(UIManager::CurrentOrientation());
}

void DailyChallengeInducePopupUI::ChangedOrientation(engine::ScreenOrientation orientation) {
    if (PopupRootUI* root = root_.get()) root->ApplyOrientation(orientation);
}

void DailyChallengeInducePopupUI::OnLaterClick() {
    if (onLater) onLater();
}

void DailyChallengeInducePopupUI::OnPlayNowClick() {
    if (onPlayNow) onPlayNow();
}

void DailyChallengeInducePopupUI::OnCloseClick() {
    if (onClose) onClose();
}

bool DailyChallengeInducePopupUI::AdoptLayout(engine::Object& root) {
    auto* scaled = root.GetComponent<PopupRootUI>();
    // A root without the component is refused, and the earlier root_ stays.
    if (!scaled) return false;
    root_ = scaled;
    return true;
}

std::function<void()> DailyChallengeInducePopupUI::FindHandler(std::string_view name) {
    static const HandlerTable<DailyChallengeInducePopupUI> kHandlers{
        {"OnLaterClick", &DailyChallengeInducePopupUI::OnLaterClick},
        {"OnPlayNowClick", &DailyChallengeInducePopupUI::OnPlayNowClick},
        {"OnCloseClick", &DailyChallengeInducePopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
