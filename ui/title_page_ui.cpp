/*
 * Drives the title page by forwarding text and progress to the layout of the current orientation.
 * ActiveUI picks that layout, both when the page opens and when the screen turns.
 */
#include "ui/title_page_ui.h"

#include "engine/component_registry.h"
#include "ui/ui_manager.h"

#ifndef SPIDER_VERSION
// Used when the build defines no version, so the page then shows "v0.0". A definition from the
// build must be a string literal, since Version returns a view of it.
#define SPIDER_VERSION "0.0"
#endif

namespace Client::UI {

void Title_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Title_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Title_OrientationUI::orientation_)
        .Reference("state_text", &Title_OrientationUI::state_text_)
        .Reference("version_text", &Title_OrientationUI::version_text_)
        .Reference("progress", &Title_OrientationUI::progress_);
}

void Title_OrientationUI::Active() {
    SetStateText("");
    if (engine::Text* version = version_text_.get()) version->SetText("v" + std::string(TitlePageUI::Version()));
}

void Title_OrientationUI::SetStateText(const std::string& text) {
    if (engine::Text* state = state_text_.get()) state->SetText(text);
}

void Title_OrientationUI::SetStateProgressRate(float rate) {
    if (engine::Slider* bar = progress_.get()) bar->SetValue(rate);
}

std::string_view TitlePageUI::Version() { return SPIDER_VERSION; }

void TitlePageUI::Init() {
    layouts_.Register();
    Deactive();
}

void TitlePageUI::Active(Base::UI::PageEventListener* listener) {
    ListenerPageUI::Active(listener);
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void TitlePageUI::Deactive() {
    ListenerPageUI::Deactive();
    layouts_.Forget();
    SetActive(false);
}

void TitlePageUI::ActiveUI(engine::ScreenOrientation orientation) {
    Title_OrientationUI* next = layouts_.Find(orientation);
    // An orientation without a layout leaves the current one showing.
    if (!next) return;
    // The old layout is hidden before the next is shown, because both can be the same object; the
    // reverse order would leave it hidden.
    if (Title_OrientationUI* old = layouts_.active()) old->SetActive(false);
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    // This empties the step text, so after a turn the new layout stays blank until the next
    // SetStateText.
    next->Active();
}

void TitlePageUI::SetStateText(const std::string& text) {
    if (Title_OrientationUI* layout = layouts_.active()) layout->SetStateText(text);
}

void TitlePageUI::SetStateProgressRate(float rate) {
    if (Title_OrientationUI* layout = layouts_.active()) layout->SetStateProgressRate(rate);
}

bool TitlePageUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Title_OrientationUI>();
    // False tells the caller that this root carries no title layout; nothing is added then.
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

}  // namespace Client::UI
