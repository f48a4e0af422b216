#pragma once

#include <string>
#include <vector>

#include "core/base/click_scale.h"
#include "core/base/mono_cache.h"
#include "engine/base/event.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/rect_transform.h"

// Small components the layouts attach to their elements; each works on its own from the
// engine's frame and lifecycle hooks.

// Adapts an element to portrait, landscape and tablet-shaped screens and can switch its object
// off after a delay. Compares the raw orientation, so landscape-left to right applies again.
class AutoDisable_N_OrientationScale : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "AutoDisable_N_OrientationScale";
    static constexpr float kPadRatio = 0.69f;

    // Shorter over longer side of `size` above 0.69.
    static bool IsPadShape(engine::Vector2 size);
    bool isPad() const;
    engine::Vector2 checkNowScreenSize() const;
    void SetOrientationView();
    void AutoDisable_Invoke();

    engine::ScreenOrientation curOrientation = engine::ScreenOrientation::Portrait;
    engine::Ref<engine::Object> TR_OrientObject;
    float Scale_Portrait = 1.f;
    float Scale_Landscape = 1.f;
    engine::Vector2 SizeDelta_Portait{};
    engine::Vector2 SizeDelta_Landscape{};
    engine::Vector2 SizeDelta_Default{};
    std::vector<engine::Ref<engine::Object>> List_PortraitObject;
    std::vector<engine::Ref<engine::Object>> List_LandscapeObject;
    engine::Ref<engine::Object> TR_Pad_OrientObject;
    engine::Ref<engine::Object> TR_Pad_MoveContent;
    engine::Ref<engine::Object> TR_Pad_BackToRoot;
    float Pad_Scale_Portrait = 1.f;
    float Pad_Scale_Landscape = 1.f;
    std::vector<engine::Ref<engine::Object>> List_Pad_PopupObject;
    std::vector<engine::Ref<engine::Object>> List_Pad_DisableObject;
    float AutoDisableTime = 0.f;
    engine::Event<> CallBack_Disable;
    engine::Event<> CallBack_OrientChange;
    bool isStart = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Schedule();
    engine::RectTransform* RTR_OrientObject() const;
    engine::RoutineHandle disable_{};
};

// Keeps a one-line text inside its box by choosing its font size.
class SingleLineFit : public Client::Base::MonoCache {
public:
    enum class FittingOption : int { FullyFill = 0, LimitSize = 1 };

    // Tells whether the text, the option, the maximum size or the box changed since the last frame.
    class ChangeDetector {
    public:
        void SavePreviousValues(const std::string& text, FittingOption option, int max_size, engine::Vector2 size);
        bool ValueHasChanged(const std::string& text, FittingOption option, int max_size, engine::Vector2 size);
        void SignalChanged() { has_changed_signal_ = true; }

    private:
        bool has_changed_signal_ = false;
        int prev_max_size_ = 0;
        std::string prev_text_;
        FittingOption prev_option_ = FittingOption::FullyFill;
        float prev_width_ = 0.f;
        float prev_height_ = 0.f;
    };

    static constexpr const char* kTypeName = "SingleLineFit";
    static bool NearlyEqual(float a, float b);

    FittingOption fittingOption = FittingOption::FullyFill;
    int maximumFontSize = 50;
    void ForceUpdateFontSize() { detector_.SignalChanged(); }
    // One frame's fit (also the frame hook).
    void Fit();

protected:
    void Update() override { Fit(); }

private:
    ChangeDetector detector_;
    bool first_ = true;
};

namespace Client::UI {

// Stretches its element to the visible width of the screen model, divided by its own scale.
class WidthOffSetAccordingScaleUI : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "WidthOffSetAccordingScaleUI";
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace Client::UI

// A press pulse: the element scales to scale_click and back, time_click_act each way; nothing at 0.
class CustomBtnClick : public Client::Base::UI::ClickScale {
public:
    static constexpr const char* kTypeName = "CustomBtnClick";
    float scale_click = 0.9f;
    float time_click_act = 0.1f;
    void OnPointerClick(const engine::PointerEventData& event) override;
};

// A label showing its Korean text on a Korean device, else its default text.
class MiniLocalizeText : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MiniLocalizeText";
    bool ignoreLocalize = false;
    std::string Str_Default;
    std::string Str_KR;
    bool isStart = false;

    void InitView();
    // Pins `text`: later views leave it.
    void SetTextDirect(const std::string& text);
    void RefreshLocalizeText() { InitView(); }

protected:
    void Start() override;
    void OnEnable() override;
};

// The end-of-service notice: a close button and a refund mail button; nothing opens it.
class Ctr_EndOfServicesPopupUi : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Ctr_EndOfServicesPopupUi";
    static constexpr const char* kMailTitle = "Mossgate : Klondike";
    bool isStart = false;
    void RefreshUi() {}
    void OnClickClose() { gameObject().SetActive(false); }
    void OnClickSendRefundMail();

protected:
    void Start() override { isStart = true; }
};

// A demonstration: types completeText into its label, one character every 0.3 s, for ever.
class DemoTextGeneratingScript : public Client::Base::MonoCache {
public:
    static constexpr const char* kTypeName = "DemoTextGeneratingScript";
    static constexpr double kStepTime = 0.3;
    std::string completeText = "Hello World!";

protected:
    void Start() override;
};
