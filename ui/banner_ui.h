#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"

namespace Client::UI {

// Keeps its element's top edge 150 design units below the top while the banner ad shows.
class BannerOffsetUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "BannerOffsetUI";
    static constexpr float kBannerHeight = 150.f;
    bool visibleBanner() const { return visible_banner_; }
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    bool visible_banner_ = true;
};

// Shows its image exactly while the banner ad shows.
class BannerVisibleUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "BannerVisibleUI";
    void Apply();

protected:
    void Update() override { Apply(); }

private:
    engine::Ref<engine::Image> image_;
};

}  // namespace Client::UI
