/*
 * Connects a button to the cloud-save service's sign-in. Awake picks the icon and subscribes to
 * the click, OnEnable reflects an existing sign-in, and OnClickLogin sends a request whose answer
 * ends in SignCompleted. The request id and alive_ together keep a late answer from reaching a
 * destroyed button.
 */
#include "ui/button_social_login.h"

#include "core/base/program_settings.h"
#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"

namespace Halvane {

void ButtonSocialLogin::DescribeFields(engine::ComponentTypeBuilder<ButtonSocialLogin>& type) {
    type.Reference("login_button", &ButtonSocialLogin::m_loginButton)
        .Reference("google_icon", &ButtonSocialLogin::googleIcon)
        .Reference("apple_icon", &ButtonSocialLogin::appleIcon);
}

void ButtonSocialLogin::Awake() {
    const engine::PlatformProfile& profile = Client::Base::ProgramSettings::Current().platform;
    // On other platforms both icons keep the active state they already have.
    if (profile.IsIOS() || profile.IsAndroid()) {
        if (googleIcon) googleIcon->SetActive(profile.IsAndroid());
        if (appleIcon) appleIcon->SetActive(profile.IsIOS());
    }
    if (m_loginButton) click_token_ = m_loginButton->onClick.Add([this] { OnClickLogin(); });
}

void ButtonSocialLogin::OnEnable() {
    const auto* cloud = Client::Info::CloudSaveService::Current();
    if (cloud && cloud->IsSignedIn()) SetInteractable(false);
}

void ButtonSocialLogin::OnDestroy() {
    if (m_loginButton) m_loginButton->onClick.Remove(click_token_);
    // A sign-in answer that arrives after the button is gone is dropped.
    if (sign_in_ != 0) {
        if (auto* cloud = Client::Info::CloudSaveService::Current()) cloud->Cancel(sign_in_);
        sign_in_ = 0;
    }
    // Expires the weak pointer held by the sign-in callback, so the callback returns before it
    // touches this object.
    alive_.reset();
}

void ButtonSocialLogin::SetInteractable(bool interactable) {
    if (m_loginButton) m_loginButton->SetInteractable(interactable);
}

void ButtonSocialLogin::OnClickLogin() {
    const engine::PlatformProfile& profile = Client::Base::ProgramSettings::Current().platform;
    if (profile.editor) {
        SetInteractable(false);
        return;
    }
    if (!profile.IsMobile()) return;
    auto* cloud = Client::Info::CloudSaveService::Current();
    if (cloud == nullptr) {
        engine::Log::Warn("sign_in", "no cloud-save service; the sign-in is not asked for");
        return;
    }
    // The callback captures a raw this, so it also carries a weak copy of alive_ to test first.
    std::weak_ptr<int> alive = alive_;
    sign_in_ = cloud->SignIn(false, [this, alive](bool success) {
        if (alive.expired()) return;
        // The request is answered, so OnDestroy has nothing left to cancel.
        sign_in_ = 0;
        SignCompleted(success);
    });
}

void ButtonSocialLogin::SignCompleted(bool success) {
    // A failed sign-in leaves the button as it was, so the player can press again.
    if (success) SetInteractable(false);
}

}  // namespace Halvane
