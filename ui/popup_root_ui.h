#pragma once

#include "core/base/mono_cache.h"
#include "engine/base/math.h"
#include "engine/base/screen_orientation.h"

namespace Client::UI {

// The root of a popup that keeps one arrangement for both orientations: its uniform scale is 1 in
// portrait and `landscape_scale` in landscape; with both sizes set, its rect takes the size of the
// orientation too. The popup's opening animations move an inner node, never this one. A popup that
// closes by itself reads its display time here (0: the popup's own default).
class PopupRootUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "PopupRootUI";
    static void DescribeFields(engine::ComponentTypeBuilder<PopupRootUI>& type);

    float landscapeScale() const { return landscape_scale_; }
    void SetLandscapeScale(float scale) { landscape_scale_ = scale; }
    engine::Vector2 portraitSize() const { return portrait_size_; }
    engine::Vector2 landscapeSize() const { return landscape_size_; }
    float showTime() const { return show_time_; }

    // Scales (and sizes) the root for the reduced orientation.
    void ApplyOrientation(engine::ScreenOrientation orientation);

private:
    float landscape_scale_ = 1.f;
    engine::Vector2 portrait_size_{};
    engine::Vector2 landscape_size_{};
    float show_time_ = 0.f;
};

}  // namespace Client::UI
