/*
 * Adjusts single layout elements as the screen, their text or a press changes. The orientation
 * component compares the raw orientation each frame and lays out again on a difference, while the
 * text and width fitters run on each frame and so pick up a new size without being told. Start and
 * OnEnable work together through isStart: the first setup happens in Start, and enabling repeats
 * its part only after that. A missing label, rect or screen leads to an early return or a default
 * value.
 */
#include "ui/layout_helpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/resolution.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/screen.h"
#include "ui/screen_queries.h"

namespace {

void ShowAll(const std::vector<engine::Ref<engine::Object>>& list, bool show) {
    for (const auto& ref : list) {
        if (engine::Object* o = ref.get()) o->SetActive(show);
    }
}

bool IsLandscape(engine::ScreenOrientation o) {
    return o == engine::ScreenOrientation::LandscapeLeft || o == engine::ScreenOrientation::LandscapeRight;
}

void SetUniformScale(engine::Object* o, float scale) {
    if (o) o->transform().SetLocalScale({scale, scale, scale});
}

engine::ScreenOrientation RawOrientation() {
    const engine::Screen* screen = engine::Screen::Current();
    return screen ? screen->orientation() : engine::ScreenOrientation::Portrait;
}

}  // namespace

// The order of the sides does not matter, so a turn keeps the answer: 1536 by 2048 gives 0.75 and
// counts as a pad, 1080 by 1920 gives 0.5625 and does not. The test on the longer side avoids
// dividing by zero for the empty size that stands in when there is no screen.
bool AutoDisable_N_OrientationScale::IsPadShape(engine::Vector2 size) {
    const float shorter = std::min(size.x, size.y);
    const float longer = std::max(size.x, size.y);
    return longer > 0.f && shorter / longer > kPadRatio;
}

engine::Vector2 AutoDisable_N_OrientationScale::checkNowScreenSize() const {
    const engine::Screen* screen = engine::Screen::Current();
    return screen ? engine::Vector2{static_cast<float>(screen->width()), static_cast<float>(screen->height())}
                  : engine::Vector2{};
}

bool AutoDisable_N_OrientationScale::isPad() const { return IsPadShape(checkNowScreenSize()); }

engine::RectTransform* AutoDisable_N_OrientationScale::RTR_OrientObject() const {
    engine::Object* o = TR_OrientObject.get();
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// A pending switch-off is cancelled first, so at most one is waiting and each enabling gets the
// full delay. A delay of zero or less leaves the object on.
void AutoDisable_N_OrientationScale::Schedule() {
    if (AutoDisableTime <= 0.f) return;
    CancelInvoke(disable_);
    disable_ = Invoke(AutoDisableTime, [this] { AutoDisable_Invoke(); });
}

void AutoDisable_N_OrientationScale::Start() {
    // Must be read before the first SetOrientationView, which may overwrite the size; this is the
    // value put back later for an orientation without a size of its own.
    if (engine::RectTransform* rect = RTR_OrientObject()) SizeDelta_Default = rect->sizeDelta();
    Schedule();
    curOrientation = RawOrientation();
    SetOrientationView();
    isStart = true;
}

void AutoDisable_N_OrientationScale::OnEnable() {
    if (isStart) Schedule();
}

void AutoDisable_N_OrientationScale::OnDisable() {
    CancelInvoke(disable_);
    disable_ = {};
}

void AutoDisable_N_OrientationScale::Update() {
    const engine::ScreenOrientation now = RawOrientation();
    if (now == curOrientation) return;
    curOrientation = now;
    SetOrientationView();
}

void AutoDisable_N_OrientationScale::AutoDisable_Invoke() {
    // Raised while the object is still active, so listeners run before it is switched off.
    CallBack_Disable.Raise();
    gameObject().SetActive(false);
}

void AutoDisable_N_OrientationScale::SetOrientationView() {
    const bool landscape = IsLandscape(curOrientation);
    engine::Object* pad = TR_Pad_OrientObject.get();
    // The pad layout needs both a pad-shaped screen and a pad object; a pad-shaped screen without
    // that object takes the ordinary branch.
    if (isPad() && pad) {
        if (engine::Object* content = TR_Pad_MoveContent.get()) content->SetParent(pad, false);
        SetUniformScale(pad, landscape ? Pad_Scale_Landscape : Pad_Scale_Portrait);
        ShowAll(List_Pad_DisableObject, false);
        ShowAll(List_Pad_PopupObject, true);
    } else {
        engine::Object* content = TR_Pad_MoveContent.get();
        engine::Object* back = TR_Pad_BackToRoot.get();
        if (content && back) content->SetParent(back, false);
        if (engine::Object* element = TR_OrientObject.get()) {
            SetUniformScale(element, landscape ? Scale_Landscape : Scale_Portrait);
            const engine::Vector2 zero{};
            // Two zero sizes mean the element's size is left alone. If just one is zero, that
            // orientation returns to the default: with portrait {0, 0} and landscape {800, 600},
            // turning to portrait restores SizeDelta_Default.
            if (!(SizeDelta_Portait == zero) || !(SizeDelta_Landscape == zero)) {
                const engine::Vector2 wanted = landscape ? SizeDelta_Landscape : SizeDelta_Portait;
                if (engine::RectTransform* rect = RTR_OrientObject()) {
                    if (!(wanted == zero)) {
                        rect->SetSizeDelta(wanted);
                    } else {
                        const engine::Vector2 d = rect->sizeDelta() - SizeDelta_Default;
                        if (std::sqrt(d.x * d.x + d.y * d.y) > 0.00001f) rect->SetSizeDelta(SizeDelta_Default);
                    }
                }
            }
        }
        ShowAll(List_Pad_DisableObject, false);
        ShowAll(List_Pad_PopupObject, false);
        // Hiding comes before showing, so an object listed for both orientations ends up visible.
        ShowAll(landscape ? List_PortraitObject : List_LandscapeObject, false);
        ShowAll(landscape ? List_LandscapeObject : List_PortraitObject, true);
    }
    // Comes last, so listeners find the new layout in place; the first layout from Start raises it
    // too.
    CallBack_OrientChange.Raise();
}

bool SingleLineFit::NearlyEqual(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 for values near 1000. The
    // tiny lower bound keeps it above zero, without which the strict comparison would call two
    // zeros different.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

void SingleLineFit::ChangeDetector::SavePreviousValues(const std::string& text, FittingOption option, int max_size,
                                                      engine::Vector2 size) {
    prev_text_ = text;
    prev_option_ = option;
    prev_max_size_ = max_size;
    prev_width_ = size.x;
    prev_height_ = size.y;
}

bool SingleLineFit::ChangeDetector::ValueHasChanged(const std::string& text, FittingOption option, int max_size,
                                                   engine::Vector2 size) {
    // The signal is used up by the first call that sees it, so one forced update causes one refit
    // and later calls compare values again.
    if (has_changed_signal_) {
        has_changed_signal_ = false;
        return true;
    }
    return text != prev_text_ || option != prev_option_ || max_size != prev_max_size_ || !NearlyEqual(size.x, prev_width_) ||
           !NearlyEqual(size.y, prev_height_);
}

// Measures the text at its current font size and scales that size by the tighter of the two box
// ratios. At size 40, a box of 200 by 50 and a text of 250 by 40 give 32 by width and 50 by
// height, so 32 is set; LimitSize with a maximum of 30 would give 30.
void SingleLineFit::Fit() {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!text || !rect) return;
    const engine::Vector2 available = rect->size();
    const int size = text->fontSize();
    const engine::Vector2 used = text->PreferredSize(size);
    const bool changed = first_ || detector_.ValueHasChanged(text->text(), fittingOption, maximumFontSize, available);
    first_ = false;
    // A text as wide as its box or wider is refitted even if the compared values stayed the same,
    // for instance after its font size was set elsewhere.
    if (used.x >= available.x || changed) {
        constexpr long long kUnlimited = std::numeric_limits<int>::max();
        const long long by_width =
            used.x > 0.f ? static_cast<long long>(std::floor(available.x / used.x * static_cast<float>(size))) : kUnlimited;
        const long long by_height =
            used.y > 0.f ? static_cast<long long>(std::floor(available.y / used.y * static_cast<float>(size))) : kUnlimited;
        long long best = std::min(by_width, by_height);
        if (best == kUnlimited) best = 1;  // nothing measured: both bounds open
        if (fittingOption == FittingOption::LimitSize) best = std::min<long long>(maximumFontSize, best);
        text->SetWrap(false);
        // A box with no width or height yields 0, which is raised to 1 to keep the font size
        // positive.
        text->SetFontSize(static_cast<int>(std::max<long long>(1, best)));
    }
    detector_.SavePreviousValues(text->text(), fittingOption, maximumFontSize, available);
}

namespace Client::UI {

void WidthOffSetAccordingScaleUI::Apply() {
    const Client::Base::Resolution* resolution = Client::Base::Resolution::instance();
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!resolution || !rect) return;
    const float scale = localScale().x;
    if (scale == 0.f) return;
    // Dividing by the scale cancels it on screen: a real width of 1080 at scale 0.5 needs a local
    // width of 2160. A zero scale has already returned above.
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, resolution->realWidth() / scale);
}

}  // namespace Client::UI

void CustomBtnClick::OnPointerClick(const engine::PointerEventData& event) {
    // Returning here also skips the base class's click handling. Otherwise both fields are handed
    // over on each click, so a changed value counts from the next one.
    if (time_click_act <= 0.f) return;
    SetScale(scale_click);
    SetTime(time_click_act);
    ClickScale::OnPointerClick(event);
}

void MiniLocalizeText::InitView() {
    engine::Text* label = gameObject().GetComponent<engine::Text>();
    if (!label || ignoreLocalize) return;
    const engine::Localization* localization = engine::Localization::Current();
    const bool korean = localization && localization->SystemLanguage() == "Korean";
    // An empty Korean text falls through to the default even on a Korean device, and with both
    // empty the label keeps what it has.
    if (!Str_KR.empty() && korean) {
        label->SetText(Str_KR);
    } else if (!Str_Default.empty()) {
        label->SetText(Str_Default);
    }
}

void MiniLocalizeText::SetTextDirect(const std::string& text) {
    Str_Default.clear();
    Str_KR.clear();
    if (engine::Text* label = gameObject().GetComponent<engine::Text>()) label->SetText(text);
    ignoreLocalize = true;
}

void MiniLocalizeText::Start() {
    InitView();
    isStart = true;
}

void MiniLocalizeText::OnEnable() {
    // Before Start has run this does nothing, as Start sets the first text itself.
    if (isStart) InitView();
}

void Ctr_EndOfServicesPopupUi::OnClickSendRefundMail() {
    const auto& send = Client::UI::ScreenQueries::Current().sendSupportMail;
    if (send) send(kMailTitle);
}

void DemoTextGeneratingScript::Start() {
    // An empty text would make the modulo in the loop below divide by zero.
    if (completeText.empty()) return;
    // The component is passed as a parameter, not captured: a coroutine keeps its parameters in
    // its own frame, while captures would die with the temporary lambda at the end of this
    // statement.
    StartRoutine([](DemoTextGeneratingScript* self) -> engine::Routine {
        engine::Text* label = self->gameObject().GetComponent<engine::Text>();
        if (!label) co_return;
        label->SetText("");
        for (size_t i = 0;; i = (i + 1) % self->completeText.size()) {
            label->SetText(label->text() + self->completeText[i]);
            co_await engine::WaitSeconds(kStepTime);
        }
    }(this));
}
