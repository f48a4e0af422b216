#pragma once

#include <functional>
#include <string_view>

#include "engine/handle.h"
#include "engine/routine.h"
#include "ui/layout_owner.h"
#include "ui/popup_root_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// A popup of one scaled root that raises onClose by itself once `show_time_` of game time has
// passed, or earlier by its close button or the back key. Each opening raises onClose at most
// once: the first raise cancels the timer, and a close or a new opening drops an armed one.
class TimedPopupUI : public PopupUI, public LayoutOwner {
public:
    void Init() override { Deactive(); }
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override;
    void CloseEvent() override { RaiseClose(); }
    void OnCloseClick() { RaiseClose(); }

    float showTime() const { return show_time_; }
    PopupRootUI* root() const { return root_.get(); }

    std::function<void()> onClose;

    std::function<void()> FindHandler(std::string_view name) override;

protected:
    // Shows the popup, arms the timer and applies the orientation; the popup's own opening runs
    // between the show and the timer.
    void Open();
    void RaiseClose();
    bool AdoptRoot(engine::Object& root);

    float show_time_ = 1.f;

private:
    engine::Ref<PopupRootUI> root_;
    engine::RoutineHandle timer_{};
    bool closed_ = false;
};

}  // namespace Client::UI
