/*
 * Asks for agreement to the terms and the privacy policy, and reports it to the opener through
 * callbacks. AdoptLayout comes first, since it finds the two rows and the agree button and
 * connects their events. A changed check box then travels through the popup to its row and to the
 * button, which swaps its enabled and disabled objects. Pressing agree, at once or after a delay,
 * raises onAgreeTerms at most once per opening.
 */
#include "ui/terms_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void Terms_AgreeButtonUI::DescribeFields(engine::ComponentTypeBuilder<Terms_AgreeButtonUI>& type) {
    type.Reference("enable_button", &Terms_AgreeButtonUI::enable_button_)
        .Reference("disable_button", &Terms_AgreeButtonUI::disable_button_);
}

void Terms_AgreeButtonUI::Init(bool check_terms, bool check_privacy) {
    check_terms_ = check_terms;
    check_privacy_ = check_privacy;
    // Both flags are stored before the single refresh, so the button never shows a mix of old and
    // new state.
    Refresh();
}

void Terms_AgreeButtonUI::CheckTerms(bool toggle) {
    check_terms_ = toggle;
    Refresh();
}

void Terms_AgreeButtonUI::CheckPricacy(bool toggle) {
    check_privacy_ = toggle;
    Refresh();
}

// The two objects get opposite states from the same test, so one replaces the other.
void Terms_AgreeButtonUI::Refresh() {
    if (engine::Object* live = enable_button_.get()) live->SetActive(isLive());
    if (engine::Object* grey = disable_button_.get()) grey->SetActive(!isLive());
}

void Terms_AgreeButtonUI::OnAllAgreeClick() {
    if (onAllAgree) onAllAgree();
}

void Terms_AgreeButtonUI::OnAllUnagreeClick() {
    if (onAllUnagree) onAllUnagree();
}

void Terms_RowUI::Init(bool check) {
    // Set without notifying, because the popup calls this from the toggle's own change event; a
    // notification would start that handler again.
    if (engine::Toggle* toggle = agree_check_.get()) toggle->SetIsOnWithoutNotify(check);
}

// A row without its toggle counts as not agreed.
bool Terms_RowUI::isAgree() const {
    const engine::Toggle* toggle = agree_check_.get();
    return toggle && toggle->isOn();
}

void Terms_RowUI::OnPointerClick(const engine::PointerEventData&) { RaiseClick(); }

void Terms_TermsUI::DescribeFields(engine::ComponentTypeBuilder<Terms_TermsUI>& type) {
    type.Reference<engine::Toggle>("agree_check", &Terms_TermsUI::agree_check_);
}

void Terms_PrivacyUI::DescribeFields(engine::ComponentTypeBuilder<Terms_PrivacyUI>& type) {
    type.Reference<engine::Toggle>("agree_check", &Terms_PrivacyUI::agree_check_);
}

void Terms_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Terms_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Terms_OrientationUI::orientation_)
        .Reference("agree_button_ui", &Terms_OrientationUI::agree_button_ui_)
        .Reference("terms_ui", &Terms_OrientationUI::terms_ui_)
        .Reference("privacy_ui", &Terms_OrientationUI::privacy_ui_);
}

void Terms_OrientationUI::Active(bool check_terms, bool check_privacy) {
    if (Terms_TermsUI* terms = terms_ui_.get()) terms->Init(check_terms);
    if (Terms_PrivacyUI* privacy = privacy_ui_.get()) privacy->Init(check_privacy);
    // The button gets the same two flags as the rows, so the boxes and the button start in
    // agreement.
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->Init(check_terms, check_privacy);
}

void Terms_OrientationUI::SetCheckTerms(bool check) {
    if (Terms_TermsUI* terms = terms_ui_.get()) terms->Init(check);
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->CheckTerms(check);
}

void Terms_OrientationUI::SetCheckPrivacy(bool check) {
    if (Terms_PrivacyUI* privacy = privacy_ui_.get()) privacy->Init(check);
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->CheckPricacy(check);
}

void TermsPopupUI::Active(const Base::Params&) {
    SetActive(true);
    // Every opening starts afresh: the earlier agreement is forgotten and both boxes are cleared,
    // whatever was ticked last time.
    agreed_ = false;
    if (Terms_TermsUI* terms = terms_ui_.get()) terms->Init(false);
    if (Terms_PrivacyUI* privacy = privacy_ui_.get()) privacy->Init(false);
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->Init(false, false);
    ChangedOrientation(UIManager::CurrentOrientation());
}

void TermsPopupUI::Deactive() {
    // Cancels an agreement still waiting for its delay, so it cannot be raised after the popup has
    // closed.
    CancelInvoke(agree_delay_);
    SetActive(false);
}

void TermsPopupUI::ChangedOrientation(engine::ScreenOrientation orientation) {
    if (PopupRootUI* root = root_.get()) root->ApplyOrientation(orientation);
}

void TermsPopupUI::OnAgreeTerms(bool toggle) {
    // Changes nothing when the call comes from the toggle itself, but brings the box into line
    // when the method is called directly.
    if (Terms_TermsUI* terms = terms_ui_.get()) terms->Init(toggle);
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->CheckTerms(toggle);
}

void TermsPopupUI::OnAgreePricacy(bool toggle) {
    if (Terms_PrivacyUI* privacy = privacy_ui_.get()) privacy->Init(toggle);
    if (Terms_AgreeButtonUI* button = agree_button_ui_.get()) button->CheckPricacy(toggle);
}

void TermsPopupUI::OnOpenTerms() {
    if (onOpenTerms) onOpenTerms();
}

void TermsPopupUI::OnOpenPrivacy() {
    if (onOpenPrivacy) onOpenPrivacy();
}

void TermsPopupUI::OnAgreeClick() {
    // One agreement per opening: a second press (or a delayed one still due) is dropped.
    if (agreed_) return;
    // Set before the callback runs, so a press raised from inside the callback is dropped too.
    agreed_ = true;
    if (onAgreeTerms) onAgreeTerms();
}

void TermsPopupUI::OnAgreeDelayClick() {
    // A non-zero id means a delayed press is already waiting. Further presses neither start a
    // second timer nor extend the first.
    if (agreed_ || agree_delay_.id != 0) return;
    agree_delay_ = Invoke(kAgreeDelay, [this] {
        // The handle is cleared first, since the timer has now run. OnAgreeClick then tests
        // agreed_ again, so a direct press made during the wait leaves nothing for this one to do.
        agree_delay_ = {};
        OnAgreeClick();
    });
}

bool TermsPopupUI::AdoptLayout(engine::Object& root) {
    auto* button = root.GetComponentInChildren<Terms_AgreeButtonUI>();
    auto* terms = root.GetComponentInChildren<Terms_TermsUI>();
    auto* privacy = root.GetComponentInChildren<Terms_PrivacyUI>();
    // This component must sit on the root itself, while the other three may be further down.
    auto* scaled = root.GetComponent<PopupRootUI>();
    // All four parts are checked before any is stored, so an incomplete layout leaves the popup's
    // references as they were.
    if (!button || !terms || !privacy || !scaled) return false;
    agree_button_ui_ = button;
    terms_ui_ = terms;
    privacy_ui_ = privacy;
    root_ = scaled;
    // These handlers capture the popup by plain pointer, so it must live as long as the layout's
    // parts can raise events.
    terms->onTermsClick = [this] { OnOpenTerms(); };
    privacy->onPrivacyClick = [this] { OnOpenPrivacy(); };
    // Listeners are added and not replaced, so adopting the same layout twice would handle each
    // change twice.
    if (engine::Toggle* t = terms->agreeCheck()) t->onValueChanged.Add([this](bool on) { OnAgreeTerms(on); });
    if (engine::Toggle* p = privacy->agreeCheck()) p->onValueChanged.Add([this](bool on) { OnAgreePricacy(on); });
    return true;
}

std::function<void()> TermsPopupUI::FindHandler(std::string_view name) {
    // One static table serves all instances, and the lookup binds the found method to this popup.
    static const HandlerTable<TermsPopupUI> kHandlers{{"OnOpenTerms", &TermsPopupUI::OnOpenTerms},
                                                      {"OnOpenPrivacy", &TermsPopupUI::OnOpenPrivacy},
                                                      {"OnAgreeClick", &TermsPopupUI::OnAgreeClick},
                                                      {"OnAgreeDelayClick", &TermsPopupUI::OnAgreeDelayClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
