#pragma once

#include <functional>
#include <string_view>

#include "engine/handle.h"
#include "ui/layout_owner.h"
#include "ui/popup_root_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// The invitation to today's daily challenge: later, play now, close. One root, sized and scaled
// for the orientation, also at opening.
class DailyChallengeInducePopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "DailyChallengeInducePopupUI";

    PopupUIType Type() const override { return PopupUIType::DailyChallengeInduce; }
    void Init() override { Deactive(); }
    void Active(const Base::Params& param) override;
    void Deactive() override { SetActive(false); }
    void ChangedOrientation(engine::ScreenOrientation orientation) override;
    void CloseEvent() override { OnCloseClick(); }

    void OnLaterClick();
    void OnPlayNowClick();
    void OnCloseClick();

    std::function<void()> onLater;
    std::function<void()> onPlayNow;
    std::function<void()> onClose;

    PopupRootUI* root() const { return root_.get(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    engine::Ref<PopupRootUI> root_;
};

}  // namespace Client::UI
