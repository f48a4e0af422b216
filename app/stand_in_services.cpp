#include "app/stand_in_services.h"

#include "core/base/trace.h"
#include "engine/preferences.h"
#include "records/game_manager.h"
#include "rule/event_agent.h"
#include "rule/interstitial_ad_platform.h"
#include "rule/logic_agent.h"
#include "scenes/game/exit_ad.h"

namespace app {

namespace {
using Client::Base::Trace;

void Analytics(const char* name) {
    if (auto* agent = Client::Rule::EventAgent::instance()) agent->sink().SendEvent(name, {});
}
}  // namespace

void StandInServices::AppHelperImpl::InitHelper(bool dev_mode, std::function<void()> callback) {
    Trace::Write(std::string("service InitHelper dev ") + (dev_mode ? "on" : "off"));
    dev_mode_ = dev_mode;
    owner_.Later(owner_.script.helper_start_frames, std::move(callback));
}

void StandInServices::AppHelperImpl::Add_AdsTestDeviceIDs(const std::vector<std::string>& ids) {
    Trace::Write("service test devices " + std::to_string(ids.size()));
    test_device_ids_.insert(test_device_ids_.end(), ids.begin(), ids.end());
}

void StandInServices::AppHelperImpl::LoadSDK() {
    Trace::Write("service LoadSDK");
    owner_.Later(owner_.script.sdk_load_frames, [this] { sdk_complete_ = true; });
}

bool StandInServices::HelperFacadeImpl::IsPolicyAgree() const {
    const engine::Preferences* prefs = engine::Preferences::Current();
    return prefs && prefs->GetInt(kPolicyKey, 0) != 0 && prefs->GetInt(kSendAgreeKey, 0) != 0;
}

void StandInServices::HelperFacadeImpl::PolicyAgree() {
    Trace::Write("service PolicyAgree");
    if (engine::Preferences* prefs = engine::Preferences::Current()) {
        prefs->SetInt(kPolicyKey, 1);
        prefs->SetInt(kSendAgreeKey, 1);
        prefs->Save();
    }
}

void StandInServices::HelperFacadeImpl::LoadGameDataComplete() { Trace::Write("service LoadGameDataComplete"); }
void StandInServices::HelperFacadeImpl::InitAds() { Trace::Write("service InitAds"); }
void StandInServices::HelperFacadeImpl::InitDone() { Trace::Write("service InitDone"); }

void StandInServices::HelperFacadeImpl::TermsCheck() {
    Trace::Write("service TermsCheck");
    Analytics("terms_check");
}

void StandInServices::HelperFacadeImpl::TermsAccept() {
    Trace::Write("service TermsAccept");
    Analytics("terms_accept");
}

bool StandInServices::UrlOpenerImpl::OpenURL(const std::string& url) {
    Trace::Write("service OpenURL " + url);
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (web) opened_.push_back(url);
    return web;
}

void StandInServices::RewardedAdImpl::ShowRewardVideo(std::function<void()> on_reward) {
    ++request_count_;
    const uint64_t generation = ++generation_;
    Trace::Write("service rewarded video");
    if (!owner_.script.rewarded_grants) {
        owner_.Later(owner_.script.rewarded_frames, [] { Trace::Write("service rewarded video failed"); });
        return;
    }
    // A later request replaces a pending one.
    owner_.Later(owner_.script.rewarded_frames, [this, generation, on_reward = std::move(on_reward)] {
        if (generation != generation_) return;
        Trace::Write("service rewarded video granted");
        if (on_reward) on_reward();
    });
}

StandInServices::StandInServices()
    : app_helper_(*this), rewarded_(*this), interstitial_(std::make_shared<Client::Rule::InterstitialAdPlatformImpl>()) {}

StandInServices::~StandInServices() { Uninstall(); }

void StandInServices::Install() {
    Client::Base::AppHelper::SetCurrent(&app_helper_);
    Client::Base::HelperFacade::SetCurrent(&facade_);
    Client::Base::UrlOpener::SetCurrent(&url_opener_);
    if (auto* agent = Client::Rule::LogicAgent::instance()) agent->SetAdPlatform(interstitial_);
    Client::Scene::Game::ExitAd::SetPrepare([this](const std::string& placement, const std::string& handler) {
        ++exit_ad_requests_;
        Trace::Write("service prepareInterstitialAd " + placement + " " + handler);
    });
}

void StandInServices::Uninstall() {
    if (Client::Base::AppHelper::Current() == &app_helper_) Client::Base::AppHelper::SetCurrent(nullptr);
    if (Client::Base::HelperFacade::Current() == &facade_) Client::Base::HelperFacade::SetCurrent(nullptr);
    if (Client::Base::UrlOpener::Current() == &url_opener_) Client::Base::UrlOpener::SetCurrent(nullptr);
    Client::Scene::Game::ExitAd::SetPrepare(nullptr);
    due_.clear();
}

void StandInServices::Later(int frames, std::function<void()> answer) {
    if (frames < 0) return;
    due_.push_back({frames < 1 ? 1 : frames, std::move(answer)});
}

void StandInServices::MoveFrame() {
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        if (--it->frames_left <= 0) {
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    for (Due& due : ready) {
        if (due.answer) due.answer();
    }
}

}  // namespace app
