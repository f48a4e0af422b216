#pragma once

#include "core/base/mono_cache.h"
#include "engine/base/math.h"
#include "engine/pointer_handler.h"
#include "engine/tween.h"

namespace Client::Base::UI {

// The button press effect: to `scale_` and back over `time_` each way. A click while the effect
// runs starts it again from the element's rest scale.
class ClickScale : public MonoCache, public engine::PointerClickHandler {
public:
    // A click dispatched to the element by the UI input.
    void OnPointerClick(const engine::PointerEventData&) override { OnPointerClick(); }
    void OnPointerClick();

    void SetScale(float scale) { scale_ = scale; }
    void SetTime(float time) { time_ = time; }
    bool isPressing() const;

protected:
    void OnDisable() override;

private:
    float scale_ = 0.9f;
    float time_ = 0.1f;
    engine::Vector3 rest_scale_{1.f, 1.f, 1.f};
    engine::Tween press_;
    bool pressing_ = false;
};

}  // namespace Client::Base::UI
