/*
 * Shows the help text in a scroll view, with one layout per screen orientation. Opening and
 * turning both lead to ActiveUI, which swaps layouts and has the new one set its text, fit the
 * content height and scroll to the top. The fit then repeats on each Update.
 */
#include "ui/help_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/image.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "ui/ui_manager.h"

namespace Client::UI {

void Help_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<Help_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &Help_OrientationUI::orientation_)
        .Reference("localize", &Help_OrientationUI::localize_)
        .Reference("scroll", &Help_OrientationUI::scroll_);
}

void Help_OrientationUI::Active() {
    if (engine::LocalizedText* text = localize_.get()) text->SetTerm(kTerm);
    // The height must be right before the scroll position is set, because a normalized position is
    // relative to the content's size.
    FitContent();
    if (engine::ScrollRect* view = scroll_.get()) view->SetNormalizedPosition({0.f, 1.f});
}

void Help_OrientationUI::FitContent() {
    engine::LocalizedText* localized = localize_.get();
    engine::ScrollRect* view = scroll_.get();
    if (!localized || !view) return;
    const auto* text = localized->object().GetComponent<engine::Text>();
    auto* content = view->content.get();
    const auto* text_rect = localized->object().GetComponent<engine::RectTransform>();
    if (!text || !content || !text_rect) return;
    const engine::TextLayout& lines = text->Layout(text_rect->rect().width);
    // For example, 40 lines of height 30 give 1200, plus 16 above and 16 below, so 1232. The line
    // count comes from wrapping at the text's current width.
    const float height = lines.lineHeight * static_cast<float>(lines.lines.size()) + 2.f * kPadding;
    // This runs every frame, so an unchanged height leaves before the rect is touched.
    if (content->size().y == height) return;
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // A shorter text can leave the view scrolled past the new end, so the position is brought back
    // into range.
    view->Clamp();
}

void HelpPopupUI::Init() {
    layouts_.Register();
    Deactive();
}

void HelpPopupUI::Active(const Base::Params&) {
    SetActive(true);
    ActiveUI(UIManager::CurrentOrientation());
}

void HelpPopupUI::Deactive() {
    // The layout is hidden before Forget, while active() can still reach it.
    if (Help_OrientationUI* layout = layouts_.active()) layout->SetActive(false);
    layouts_.Forget();
    SetActive(false);
}

void HelpPopupUI::ActiveUI(engine::ScreenOrientation orientation) {
    Help_OrientationUI* next = layouts_.Find(orientation);
    if (!next) return;
    if (Help_OrientationUI* old = layouts_.active(); old && old != next) old->SetActive(false);
    layouts_.SetActiveLayout(next);
    next->SetActive(true);
    next->Active();
}

void HelpPopupUI::OnCloseClick() {
    if (onClose) onClose();
}

bool HelpPopupUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<Help_OrientationUI>();
    if (!layout) return false;
    layouts_.Add(layout);
    return true;
}

std::function<void()> HelpPopupUI::FindHandler(std::string_view name) {
    static const HandlerTable<HelpPopupUI> kHandlers{{"OnCloseClick", &HelpPopupUI::OnCloseClick}};
    return kHandlers.Find(*this, name);
}

}  // namespace Client::UI
