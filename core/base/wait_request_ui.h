#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"

namespace Client::Base::UI {

// The wait indicator: up while at least one request is outstanding.
class WaitRequestUI : public MonoCache {
public:
    static WaitRequestUI* Instance() { return instance_.get(); }

    // Counts requests up or down (never below 0); the indicator is up while the count is above 0.
    void Show(bool show);
    bool IsShow() const;
    int requestCount() const { return request_count_; }

    void SetRootObject(engine::Object* root) { root_object_ = root; }

protected:
    void Awake() override { instance_ = this; }

private:
    static inline engine::Ref<WaitRequestUI> instance_;
    engine::Ref<engine::Object> root_object_;
    int request_count_ = 0;
};

}  // namespace Client::Base::UI
