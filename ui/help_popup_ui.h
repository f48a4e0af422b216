#pragma once

#include <functional>
#include <string_view>

#include "engine/handle.h"
#include "engine/localized_text.h"
#include "engine/scroll_rect.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One layout of the help page: the rules as one localised text in a scroll view.
class Help_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Help_OrientationUI";
    static constexpr const char* kTerm = "KEY_HELP_PAGE_INTRODUCTION_SPIDER";
    // Space above and below the text inside the scrolled content.
    static constexpr float kPadding = 16.f;
    static void DescribeFields(engine::ComponentTypeBuilder<Help_OrientationUI>& type);

    // Shows the rules in the current language, scrolled to the top.
    void Active();
    // Keeps the scrolled content as tall as the wrapped text (a language change rewraps it).
    void FitContent();

    engine::LocalizedText* localize() const { return localize_.get(); }
    engine::ScrollRect* scroll() const { return scroll_.get(); }

protected:
    void Update() override { FitContent(); }

private:
    engine::Ref<engine::LocalizedText> localize_;
    engine::Ref<engine::ScrollRect> scroll_;
};

// How to play Spider: one page of text, a close button.
class HelpPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "HelpPopupUI";

    PopupUIType Type() const override { return PopupUIType::Help; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);
    void OnCloseClick();

    std::function<void()> onClose;

    Help_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    OrientationLayouts<Help_OrientationUI> layouts_;
};

}  // namespace Client::UI
