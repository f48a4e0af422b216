/*
 * Runs the press effect as a two-loop tween on the element's own game object. The pressing flag is
 * set on click and cleared by the tween's completion or by OnDisable, and it decides whether the
 * current scale may be taken as the rest scale.
 */
#include "core/base/click_scale.h"

namespace Client::Base::UI {

bool ClickScale::isPressing() const { return pressing_; }

void ClickScale::OnPointerClick() {
    engine::TweenManager* tweens = engine::TweenManager::Current();
    if (!tweens) return;
    if (pressing_) {
        // Mid-effect the current scale is a partly shrunk one. Going back to the stored rest scale
        // keeps repeated clicks from shrinking the element for good.
        press_.Kill();
        SetLocalScale(rest_scale_);
    } else {
        rest_scale_ = localScale();
    }
    pressing_ = true;
    // The completion callback holds a Ref, not a bare this, because the component may be gone when
    // the tween ends.
    const engine::Ref<ClickScale> self(this);
    press_ = tweens->Scale(engine::Ref<engine::Object>(&gameObject()), scale_, time_)
                 .SetLoops(2, engine::LoopType::Yoyo)
                 .OnComplete([self] {
                     if (ClickScale* click = self.get()) click->pressing_ = false;
                 });
}

void ClickScale::OnDisable() {
    if (!pressing_) return;
    // An element disabled mid-press gets its rest scale back here, so it does not reappear shrunk.
    press_.Kill();
    SetLocalScale(rest_scale_);
    pressing_ = false;
}

}  // namespace Client::Base::UI
