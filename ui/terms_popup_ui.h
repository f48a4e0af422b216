#pragma once

#include <functional>
#include <string_view>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/pointer_handler.h"
#include "engine/routine.h"
#include "engine/toggle.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/popup_root_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// The agree button pair: the live button shows only while both documents are agreed to.
class Terms_AgreeButtonUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "Terms_AgreeButtonUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Terms_AgreeButtonUI>& type);

    void Init(bool check_terms, bool check_privacy);
    void CheckTerms(bool toggle);
    void CheckPricacy(bool toggle);
    void Refresh();
    void OnAllAgreeClick();
    void OnAllUnagreeClick();
    bool isLive() const { return check_terms_ && check_privacy_; }

    // Connected to nothing.
    std::function<void()> onAllAgree;
    std::function<void()> onAllUnagree;

private:
    engine::Ref<engine::Object> enable_button_;
    engine::Ref<engine::Object> disable_button_;
    bool check_terms_ = false;
    bool check_privacy_ = false;
};

// One document row: its agree toggle; a tap on the row raises the row's event.
class Terms_RowUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    void Init(bool check);
    bool isAgree() const;
    engine::Toggle* agreeCheck() const { return agree_check_.get(); }
    void OnPointerClick(const engine::PointerEventData& event) override;

protected:
    virtual void RaiseClick() = 0;
    engine::Ref<engine::Toggle> agree_check_;
};

class Terms_TermsUI : public Terms_RowUI {
public:
    static constexpr const char* kTypeName = "Terms_TermsUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Terms_TermsUI>& type);
    std::function<void()> onTermsClick;

protected:
    void RaiseClick() override {
        if (onTermsClick) onTermsClick();
    }
};

class Terms_PrivacyUI : public Terms_RowUI {
public:
    static constexpr const char* kTypeName = "Terms_PrivacyUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Terms_PrivacyUI>& type);
    std::function<void()> onPrivacyClick;

protected:
    void RaiseClick() override {
        if (onPrivacyClick) onPrivacyClick();
    }
};

// A layout holder the popup does not use (it scales one root instead).
class Terms_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "Terms_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<Terms_OrientationUI>& type);
    void Active(bool check_terms, bool check_privacy);
    void SetCheckTerms(bool check);
    void SetCheckPrivacy(bool check);

private:
    engine::Ref<Terms_AgreeButtonUI> agree_button_ui_;
    engine::Ref<Terms_TermsUI> terms_ui_;
    engine::Ref<Terms_PrivacyUI> privacy_ui_;
};

// Asks a new player to agree to the terms of service and the privacy policy. The back key does not
// pass it; agreeing is raised once per opening, half a second after the press so its pulse plays.
class TermsPopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "TermsPopupUI";
    static constexpr double kAgreeDelay = 0.5;

    PopupUIType Type() const override { return PopupUIType::Terms; }
    void Init() override { Deactive(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override;
    void CloseEvent() override {}

    void OnAgreeTerms(bool toggle);
    void OnAgreePricacy(bool toggle);
    void OnOpenTerms();
    void OnOpenPrivacy();
    void OnAgreeClick();
    void OnAgreeDelayClick();

    std::function<void()> onOpenTerms;
    std::function<void()> onOpenPrivacy;
    std::function<void()> onAgreeTerms;

    Terms_AgreeButtonUI* agreeButtonUI() const { return agree_button_ui_.get(); }
    Terms_TermsUI* termsUI() const { return terms_ui_.get(); }
    Terms_PrivacyUI* privacyUI() const { return privacy_ui_.get(); }
    PopupRootUI* root() const { return root_.get(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    engine::Ref<Terms_AgreeButtonUI> agree_button_ui_;
    engine::Ref<Terms_TermsUI> terms_ui_;
    engine::Ref<Terms_PrivacyUI> privacy_ui_;
    engine::Ref<PopupRootUI> root_;
    engine::RoutineHandle agree_delay_{};
    bool agreed_ = false;
};

}  // namespace Client::UI
