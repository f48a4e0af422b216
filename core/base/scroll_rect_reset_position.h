#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/scroll_rect.h"

namespace Client::Base::UI {

// Scrolls its list back to (1, 1) whenever its object is enabled.
class ScrollRectResetPosition : public MonoCache {
public:
    // Found on the same object on first use when not set.
    engine::ScrollRect* scrollRect();
    void SetScrollRect(engine::ScrollRect* scroll_rect) { scroll_rect_ = scroll_rect; }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::ScrollRect> scroll_rect_;
};

}  // namespace Client::Base::UI
