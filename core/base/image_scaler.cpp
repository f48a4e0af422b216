/*
 * Scales an image uniformly from its own size and the real size held by Resolution, repeating this
 * on enable and on each update so that a changed resolution is picked up.
 */
#include "core/base/image_scaler.h"

namespace Client::Base::UI {

ScaleType ImageScaler::applyScaleType() const {
    if (auto_scale_type_ != ScaleType::Visible) return auto_scale_type_;
    const Resolution* r = Resolution::instance();
    if (!r || r->realHeight() <= 0.f || height_ <= 0.f) return ScaleType::Width;
    // The axis needing the larger scale wins: a 1000x1000 image on 2000x1000 compares 2 > 1, takes
    // Width and scales by 2, so its height of 2000 also covers the 1000.
    return r->realWidth() / r->realHeight() > width_ / height_ ? ScaleType::Width : ScaleType::Height;
}

void ImageScaler::RefreshScale() {
    const Resolution* r = Resolution::instance();
    if (!r || width_ <= 0.f || height_ <= 0.f) return;
    float s = 1.f;
    switch (applyScaleType()) {
        case ScaleType::Height:
            s = r->realHeight() / height_;
            break;
        case ScaleType::Width:
            s = r->realWidth() / width_;
            break;
        default:
            break;
    }
    SetLocalScale({s, s, 1.f});
}

}  // namespace Client::Base::UI
