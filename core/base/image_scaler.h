#pragma once

#include "core/base/mono_cache.h"
#include "core/base/resolution.h"

namespace Client::Base::UI {

// Scales its image uniformly so that it fills the visible area.
class ImageScaler : public MonoCache {
public:
    // The image rectangle's size (design pixels).
    float width() const { return width_; }
    float height() const { return height_; }
    void SetImageSize(float width, float height) {
        width_ = width;
        height_ = height;
    }
    ScaleType autoScaleType() const { return auto_scale_type_; }
    void SetAutoScaleType(ScaleType type) { auto_scale_type_ = type; }
    ScaleType applyScaleType() const;
    // A zero-sized image keeps its scale.
    void RefreshScale();

    int UpdatePriority() const override { return -100; }

protected:
    void OnEnable() override { RefreshScale(); }
    void Update() override { RefreshScale(); }

private:
    ScaleType auto_scale_type_ = ScaleType::Visible;
    float width_ = 0.f;
    float height_ = 0.f;
};

}  // namespace Client::Base::UI
