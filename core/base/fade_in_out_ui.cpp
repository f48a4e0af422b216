/*
 * Fades an image's opacity with a tween and reports the end through a flag and an optional
 * callback. Both directions go through Play, which completes at once when there is no image or
 * tween manager.
 */
#include "core/base/fade_in_out_ui.h"

#include "engine/base/log.h"
#include "engine/tween.h"

namespace Client::Base::UI {

void FadeInOutUI::PlayFadeOut(float time, std::function<void()> call_back) { Play(1.f, false, time, std::move(call_back)); }

void FadeInOutUI::PlayFadeIn(float time, std::function<void()> call_back) { Play(0.f, true, time, std::move(call_back)); }

void FadeInOutUI::Play(float alpha, bool fade_in, float time, std::function<void()> call_back) {
    const engine::Ref<FadeInOutUI> self(this);
    auto complete = [self, fade_in, call_back = std::move(call_back)] {
        // The flag changes before the callback runs, so the callback sees the new direction. If
        // the component is gone, the callback still runs.
        if (FadeInOutUI* fade = self.get()) fade->fade_in_ = fade_in;
        if (call_back) call_back();
    };
    engine::TweenManager* tweens = engine::TweenManager::Current();
    engine::Graphic* image = image_.get();
    if (!tweens || !image) {
        engine::Log::Once("FadeInOutUI.no-tween", engine::LogLevel::Warn, "ui",
                          "FadeInOutUI: no fade image or tween manager; the fade completes at once");
        if (image) image->SetAlpha(alpha);
        // Here the callback runs before Play returns, so callers must not count on a delay.
        complete();
        return;
    }
    tweens->Fade({engine::Ref<engine::Component>(image)}, alpha, time).OnComplete(std::move(complete));
}

}  // namespace Client::Base::UI
