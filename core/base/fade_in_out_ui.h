#pragma once

#include <functional>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"

namespace Client::Base::UI {

// The full-screen fade. The flag records the direction of the last completed fade.
class FadeInOutUI : public MonoCache {
public:
    static FadeInOutUI* instance() { return instance_.get(); }

    // Towards opacity 1 (the screen goes dark); isFadeOut at completion.
    void PlayFadeOut(float time, std::function<void()> call_back = {});
    // Towards opacity 0; isFadeIn at completion.
    void PlayFadeIn(float time, std::function<void()> call_back = {});
    bool isFadeIn() const { return fade_in_; }
    bool isFadeOut() const { return !fade_in_; }

    void SetImage(engine::Graphic* image) { image_ = image; }

protected:
    void Awake() override { instance_ = this; }

private:
    void Play(float alpha, bool fade_in, float time, std::function<void()> call_back);

    static inline engine::Ref<FadeInOutUI> instance_;
    bool fade_in_ = false;
    engine::Ref<engine::Graphic> image_;
};

}  // namespace Client::Base::UI
