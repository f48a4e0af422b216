/*
 * Finds the banner when a layout is adopted and, each time the popup is activated, replays the
 * banner's grow-in on top of Open().
 */
#include "ui/all_clear_popup_ui.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/tween.h"

namespace Client::UI {

void AllClear_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<AllClear_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &AllClear_OrientationUI::orientation_)
        .Reference("group", &AllClear_OrientationUI::group_);
}

void AllClearPopupUI::Active(const Base::Params&) {
    Open();
    engine::Object* banner = banner_.get();
    engine::TweenManager* tweens = engine::TweenManager::Current();
    // The popup is already open here, so a lacking banner or tween manager only costs the
    // animation.
    if (!banner || !tweens) return;
    // Ends tweens from an earlier activation first; otherwise they could overwrite the scale set
    // below.
    tweens->KillTweens(banner->handle());
    banner->transform().SetLocalScale({kBannerFromScale, kBannerFromScale, kBannerFromScale});
    tweens->Scale(banner, 1.f, kBannerTime).SetEase(engine::Ease::OutBack);
}

bool AllClearPopupUI::AdoptLayout(engine::Object& root) {
    if (!AdoptRoot(root)) return false;
    banner_ = root.FindChild("Root/Banner");
    return true;
}

}  // namespace Client::UI
