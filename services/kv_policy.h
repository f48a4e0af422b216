#pragma once

#include <string>

#include "engine/component.h"

// A consent panel with two toggles. Both on sets "GOSPOLICY" only (so that consent alone never makes
// the facade's IsPolicyAgree true) and locks the toggles; its buttons open consent document 1 or 2,
// the Korean version when the system language is Korean.
class KV_Policy : public engine::Component {
public:
    bool TG_agree1 = false;
    bool TG_agree2 = false;
    bool togglesInteractable() const { return interactable_; }

    void ChangeAgreeToggles();
    void ClickedAgreeBtns(int num);

private:
    bool interactable_ = true;
};

// Tracking consent: nothing raises its event and it does nothing when it starts.
class AppTrackingTransparency : public engine::Component {};
