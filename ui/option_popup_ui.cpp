/*
 * Shows the options popup in the layout for the current orientation and passes each change of a
 * control on as an event, storing no option itself. AdoptLayout wires a layout's controls to the
 * popup and adds it to layouts_; Init then maps the adopted layouts by orientation, so adoption
 * has to come first. Active and ChangedOrientation both end in ActiveUI, which swaps the shown
 * layout and reads the options into it. A player's change runs from the row to one of the popup's
 * On handlers and from there to the std::function set by the owner.
 */
#include "ui/option_popup_ui.h"

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI {

namespace {

// Calling an empty std::function throws, so an event without a listener is skipped.
template <class... Args>
void Raise(const std::function<void(Args...)>& event, Args... args) {
    if (event) event(args...);
}

}  // namespace

void Option_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Option_OrientationUI>& type) {
    // orientation_ is a protected member of OrientationUI, so the pointer to it must be formed
    // through this class. Its value becomes the layout's key in OrientationLayouts::Register.
    type.Field<engine::ScreenOrientation>("orientation", &Option_OrientationUI::orientation_)
        .Reference("base_ui", &Option_OrientationUI::base_ui_)
        .Reference("suit_ui", &Option_OrientationUI::suit_ui_)
        .Reference("auto_move_ui", &Option_OrientationUI::auto_move_ui_)
        .Reference("localize_ui", &Option_OrientationUI::localize_ui_)
        .Reference("help_ui", &Option_OrientationUI::help_ui_);
}

void Option_OrientationUI::Active() {
    if (Option_BaseUI* base = base_ui_.get()) base->Init();
    if (Option_SuitUI* suit = suit_ui_.get()) suit->Refresh();
    if (Option_AutoMoveUI* auto_move = auto_move_ui_.get()) auto_move->Init();
    if (Option_LocalizeUI* localize = localize_ui_.get()) localize->Init();
}

void Option_OrientationUI::Refresh() {
    if (Option_SuitUI* suit = suit_ui_.get()) suit->Refresh();
    if (Option_LocalizeUI* localize = localize_ui_.get()) localize->Refresh();
}

void Option_OrientationUI::RefreshSuit() {
    if (Option_SuitUI* suit = suit_ui_.get()) suit->Refresh();
}

// Register fills the map that ActiveUI searches; without it Find returns none and no layout is
// ever shown.
void OptionPopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void OptionPopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void OptionPopupUI::Deactive() {
    // The layout is hidden before Forget, because afterwards active() no longer leads to it.
    if (Option_OrientationUI* layout = layouts_.active()) layout->SetActive(false);
    layouts_.Forget();
    SetActive(false);
}

void OptionPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Option_OrientationUI* next = layouts_.Find(orientation);
    // With no layout for the orientation, the one already shown stays active.
    if (!next) return;
    // When the same layout is asked for again it is not hidden first, but its options are still
    // read anew below.
    if (Option_OrientationUI* old = layouts_.active(); old && old != next) old->SetActive(false);
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active();
}

void OptionPopupUI::Refresh() {
    if (Option_OrientationUI* layout = layouts_.active()) layout->Refresh();
}

void OptionPopupUI::RefreshSuit() {
    if (Option_OrientationUI* layout = layouts_.active()) layout->RefreshSuit();
}

void OptionPopupUI::OnChangeMusicToggle(bool enable) { Raise(onChangeMusic, enable); }
void OptionPopupUI::OnChangeSoundEffectToggle(bool enable) { Raise(onChangeSoundEffect, enable); }
void OptionPopupUI::OnChangeVibrationToggle(bool enable) { Raise(onChangeVibaration, enable); }
void OptionPopupUI::OnChangeLeftHandToggle(bool enable) { Raise(onChangeLeftHand, enable); }
void OptionPopupUI::OnChangeAutoMoveToggle(bool enable) { Raise(onChangeAutoMove, enable); }
void OptionPopupUI::OnChangeSuitTypeToggle(SpiderSuitType suit_type) { Raise(onChangeSuitType, suit_type); }
void OptionPopupUI::OnSelectLanguage(const std::string& language) {
    // Raise does not fit here: Args would be deduced as const std::string& from the event and as
    // std::string from the argument, and the two must agree.
    if (onSelectLanguage) onSelectLanguage(language);
}
void OptionPopupUI::OnChangeNotificationToggle(bool enable) { Raise(onChangeNotification, enable); }
void OptionPopupUI::OnCustomerCenterClick() {
    if (onCustomerCenter) onCustomerCenter();
}
void OptionPopupUI::OnPrivacyPolicyClick() {
    if (onPrivacyPolicy) onPrivacyPolicy();
}
void OptionPopupUI::OnCloseClick() {
    if (onClose) onClose();
}

// The handlers capture this, so the popup must outlive any change the rows raise. They are
// assigned, not added, so connecting a layout again does not double an event.
void OptionPopupUI::Connect(Option_OrientationUI& layout) {
    if (Option_BaseUI* base = layout.baseUI()) {
        if (auto* row = base->music()) row->onChangeToggle = [this](bool on) { OnChangeMusicToggle(on); };
        if (auto* row = base->soundEffect()) row->onChangeToggle = [this](bool on) { OnChangeSoundEffectToggle(on); };
        if (auto* row = base->vibration()) row->onChangeToggle = [this](bool on) { OnChangeVibrationToggle(on); };
        if (auto* row = base->leftHanded()) row->onChangeToggle = [this](bool on) { OnChangeLeftHandToggle(on); };
        if (auto* language = base->language()) language->onSelectEvent = [this](const std::string& l) { OnSelectLanguage(l); };
    }
    if (Option_SuitUI* suit = layout.suitUI()) suit->onChangeSuitType = [this](SpiderSuitType s) { OnChangeSuitTypeToggle(s); };
    if (Option_AutoMoveUI* row = layout.autoMoveUI()) row->onChangeToggle = [this](bool on) { OnChangeAutoMoveToggle(on); };
    if (Option_LocalizeUI* localize = layout.localizeUI()) {
        // A layout can hold two language choosers, this one and the base group's; both lead to the
        // same event.
        if (auto* language = localize->language()) language->onSelectEvent = [this](const std::string& l) { OnSelectLanguage(l); };
        if (auto* row = localize->notification()) row->onChangeToggle = [this](bool on) { OnChangeNotificationToggle(on); };
    }
}

bool OptionPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Option_OrientationUI>();
    if (!layout) return false;
    // Tested before Connect, so a rejected layout gets no handlers. The suit group and auto-move
    // row may be absent.
    if (!layout->baseUI() || !layout->localizeUI()) {
        engine::Log::Error("ui", "OptionPopupUI: a layout without its base or language group; left out");
        return false;
    }
    Connect(*layout);
    layouts_.Add(layout);
    return true;
}

std::function<void()> OptionPopupUI::FindHandler(std::string_view name) {
    // The table is shared by all instances, so the popup is passed at lookup. It lists only
    // handlers without a parameter; controls that carry a value are wired in Connect.
    static const HandlerTable<OptionPopupUI> kHandlers{{"OnCustomerCenterClick", &OptionPopupUI::OnCustomerCenterClick},
                                                       {"OnPrivacyPolicyClick", &OptionPopupUI::OnPrivacyPolicyClick},
                                                       {"OnCloseClick", &OptionPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
