/*
 * Polls the banner query on every Update and turns the answer into a top anchor or an image's
 * enabled state.
 */
#include "ui/banner_ui.h"

#include "core/base/resolution.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "ui/screen_queries.h"

namespace Client::UI {

void BannerOffsetUI::Apply() {
    const Base::Resolution* resolution = Base::Resolution::instance();
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!resolution || !rect) return;
    const bool visible = ScreenQueries::Ask(ScreenQueries::Current().visibleBanner);
    const float h = resolution->realHeight();
    // At a height of 1500 the anchor becomes (1500 - 150) / 1500 = 0.9. A height of zero or less
    // gives 1 and avoids the division.
    const float top = visible && h > 0.f ? (h - kBannerHeight) / h : 1.f;
    rect->SetAnchorMax({1.f, top});
    visible_banner_ = visible && h > 0.f;
}

void BannerVisibleUI::Apply() {
    if (!image_) image_ = gameObject().GetComponent<engine::Image>();
    if (engine::Image* image = image_.get()) image->SetEnabled(ScreenQueries::Ask(ScreenQueries::Current().visibleBanner));
}

}  // namespace Client::UI
