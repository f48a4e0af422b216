#pragma once

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "ui/orientation_ui.h"
#include "ui/timed_popup_ui.h"

namespace Client::UI {

// A layout holder the popup does not use.
class AllClear_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "AllClear_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<AllClear_OrientationUI>& type);
    void Init() {}
    void UnInit() {}
    void Active() {}
    void Deactive() {}
    void MoveFrame() {}

private:
    engine::Ref<engine::Component> group_;
};

// The banner that opens the win sequence: it grows in and raises onClose after its display time.
class AllClearPopupUI : public TimedPopupUI {
public:
    static constexpr const char* kTypeName = "AllClearPopupUI";
    AllClearPopupUI() { show_time_ = 1.5f; }
    PopupUIType Type() const override { return PopupUIType::AllClear; }
    void Active(const Base::Params& param) override;
    bool AdoptLayout(engine::Object& root) override;
    engine::Object* banner() const { return banner_.get(); }

private:
    // The banner grows in from this scale over this time, out-back.
    static constexpr float kBannerFromScale = 0.6f;
    static constexpr float kBannerTime = 0.3f;
    engine::Ref<engine::Object> banner_;
};

}  // namespace Client::UI
