#include "services/kv_policy.h"

#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/url_opener.h"
#include "services/service_environment.h"

void KV_Policy::ChangeAgreeToggles() {
    if (!TG_agree1 || !TG_agree2) return;
    interactable_ = false;
    engine::Preferences& prefs = PJ::Helper::ServicePreferences();
    prefs.SetInt("GOSPOLICY", 1);
    prefs.Save();
}

void KV_Policy::ClickedAgreeBtns(int num) {
    if (TG_agree1 && TG_agree2) return;
    const auto& env = PJ::Helper::ServiceEnvironment::Current();
    const auto* localization = engine::Localization::Current();
    const bool korean = localization ? localization->SystemLanguage() == "Korean" : env.device.language == "ko";
    const PJ::Helper::KV_AppHelper_Setting settings = env.settings ? *env.settings : PJ::Helper::KV_AppHelper_Setting{};
    const std::string& url = korean ? (num == 1 ? settings.policy_url_1_ko : settings.policy_url_2_ko)
                                    : (num == 1 ? settings.policy_url_1 : settings.policy_url_2);
    engine::UrlOpener::Current().Open(url);
}
