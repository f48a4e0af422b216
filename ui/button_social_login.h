#pragma once

#include <memory>

#include "core/info/cloud_save_service.h"
#include "engine/base/event.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
template <class T>
class ComponentTypeBuilder;
class Object;
}  // namespace engine

namespace Halvane {

// The platform comes from the program settings. Turns a button into the cloud-save sign-in button: the Google icon on Android, the Apple icon on
// iPhone, greyed out while signed in. A press signs in (without loading the cloud data) on the two
// phones, greys the button in the editor, and does nothing elsewhere. The button is never made
// interactable again.
class ButtonSocialLogin : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonSocialLogin";
    static void DescribeFields(engine::ComponentTypeBuilder<ButtonSocialLogin>& type);

    void OnClickLogin();
    void SignCompleted(bool success);

    engine::Ref<engine::Button> m_loginButton;
    engine::Ref<engine::Object> googleIcon;
    engine::Ref<engine::Object> appleIcon;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetInteractable(bool interactable);

    engine::EventToken click_token_;
    Client::Info::CloudSaveService::RequestId sign_in_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Halvane
