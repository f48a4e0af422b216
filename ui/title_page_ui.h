#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/handle.h"
#include "engine/image.h"
#include "engine/slider.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// The title state's side of the title page; it reports nothing.
class TitlePageEventListener : public Base::UI::PageEventListener {};

// One layout of the title page: the step text, the version and the bar.
class Title_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Title_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Title_OrientationUI>& type);

    // Empties the step text and shows the version.
    void Active();
    void SetStateText(const std::string& text);
    void SetStateProgressRate(float rate);

    engine::Text* stateText() const { return state_text_.get(); }
    engine::Text* versionText() const { return version_text_.get(); }
    engine::Slider* progress() const { return progress_.get(); }

private:
    engine::Ref<engine::Text> state_text_;
    engine::Ref<engine::Text> version_text_;
    engine::Ref<engine::Slider> progress_;
};

// Shown during start-up; the title state drives its text and bar.
class TitlePageUI : public ListenerPageUI<TitlePageEventListener>, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "TitlePageUI";
    // The version the page shows.
    static std::string_view Version();

    PageUIType Type() const override { return PageUIType::Title; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(Base::UI::PageEventListener* listener) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void ActiveUI(engine::ScreenOrientation orientation);

    // The active layout only; nothing without one.
    void SetStateText(const std::string& text);
    void SetStateProgressRate(float rate);

    Title_OrientationUI* activedUI() const { return layouts_.active(); }
    std::vector<Title_OrientationUI*> layouts() const { return layouts_.all(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view /*name*/) override { return {}; }

private:
    OrientationLayouts<Title_OrientationUI> layouts_;
};

}  // namespace Client::UI
