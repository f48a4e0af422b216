/*
 * Connects the game's service interfaces to the helper singletons and to the cloud save owned
 * here, tracing the requests on the way. Install points the static slots at this object, and
 * Uninstall empties them. Calls then run through the small Impl classes to KV_AppHelper,
 * HelperManager, AnalyticManager or the rewarded-ad service in PlatformServices. MoveFrame has to
 * be called regularly while the game runs, as it drives the cloud service and hands the rewarded
 * ad to the game manager.
 */
#include "app/stand_in_services.h"

#include "app/service_hooks.h"
#include "core/base/platform_services.h"
#include "core/base/trace.h"
#include "core/info/cloud_save_service.h"
#include "records/cloud_variables.h"
#include "records/game_manager.h"
#include "scenes/game/cloud_sign_in.h"
#include "scenes/game/exit_ad.h"
#include "scenes/game/game_services_report.h"
#include "services/analytic_manager.h"
#include "services/cloud_save_service_impl.h"
#include "services/helper_manager.h"
#include "services/kv_app_helper.h"
#include "services/service_environment.h"

namespace app {

namespace {
using Client::Base::Trace;
constexpr const char* kCloudFile = "cloud_save.json";
}  // namespace

// The callback is passed on untouched; when it runs is up to KV_AppHelper.
void StandInServices::AppHelperImpl::InitHelper(bool dev_mode, std::function<void()> callback) {
    Trace::Write(std::string("service InitHelper dev ") + (dev_mode ? "on" : "off"));
    PJ::Helper::KV_AppHelper::Instance().InitHelper(dev_mode, std::move(callback));
}

bool StandInServices::AppHelperImpl::DevMode() const { return PJ::Helper::KV_AppHelper::Instance().DevMode(); }

void StandInServices::AppHelperImpl::Add_AdsTestDeviceIDs(const std::vector<std::string>& ids) {
    Trace::Write("service test devices " + std::to_string(ids.size()));
    // Keeps its own list beside the helper's. Later calls append, and repeated ids are kept.
    test_device_ids_.insert(test_device_ids_.end(), ids.begin(), ids.end());
    PJ::Helper::KV_AppHelper::Instance().Add_AdsTestDeviceIDs(ids);
}

void StandInServices::AppHelperImpl::LoadSDK() {
    Trace::Write("service LoadSDK");
    PJ::Helper::KV_AppHelper::Instance().LoadSDK();
}

bool StandInServices::AppHelperImpl::LoadSdkComplete() const { return PJ::Helper::KV_AppHelper::Instance().LoadSdkComplete(); }

bool StandInServices::HelperFacadeImpl::IsPolicyAgree() const { return PJ::Helper::HelperManager::Instance().IsPolicyAgree(); }

void StandInServices::HelperFacadeImpl::PolicyAgree() {
    Trace::Write("service PolicyAgree");
    PJ::Helper::HelperManager::Instance().PolicyAgree();
}

void StandInServices::HelperFacadeImpl::LoadGameDataComplete() {
    Trace::Write("service LoadGameDataComplete");
    PJ::Helper::HelperManager::Instance().LoadGameDataComplete();
}

void StandInServices::HelperFacadeImpl::InitAds() {
    Trace::Write("service InitAds");
    PJ::Helper::HelperManager::Instance().InitAds();
}

void StandInServices::HelperFacadeImpl::InitDone() {
    Trace::Write("service InitDone");
    PJ::Helper::HelperManager::Instance().InitDone();
}

// The two terms calls go to AnalyticManager, unlike the rest of the facade, which uses
// HelperManager.
void StandInServices::HelperFacadeImpl::TermsCheck() {
    Trace::Write("service TermsCheck");
    PJ::Helper::AnalyticManager::Instance().TermsCheck();
}

void StandInServices::HelperFacadeImpl::TermsAccept() {
    Trace::Write("service TermsAccept");
    PJ::Helper::AnalyticManager::Instance().TermsAccept();
}

void StandInServices::HelperFacadeImpl::Send_MailCS(std::string_view game_title, std::string_view uid) {
    Trace::Write("service Send_MailCS");
    // The version comes from the device in the current service environment, which ServiceWiring
    // sets, so mail should be sent only while that wiring is in place.
    PJ::Helper::HelperManager::Instance().Send_MailCS(game_title, uid,
                                                      PJ::Helper::ServiceEnvironment::Current().device.version);
}

bool StandInServices::RewardedAdImpl::IsRewardedVideoAvailable() const {
    // Looked up at each call, so it follows the adapter ServiceWiring installs; with none
    // installed no video is available.
    const auto& rewarded = Client::Base::PlatformServices::Current().rewarded;
    return rewarded && rewarded->IsRewardedVideoAvailable();
}

void StandInServices::RewardedAdImpl::ShowRewardVideo(OnReward on_reward) {
    // Counts requests, not videos shown: it goes up even when there is no service to show one.
    ++request_count_;
    Trace::Write("service rewarded video");
    const auto& rewarded = Client::Base::PlatformServices::Current().rewarded;
    // Without a service the request ends here and on_reward is never called.
    if (!rewarded) return;
    // The reward is wrapped so that the grant is traced before the game hears of it. An empty
    // on_reward is allowed: the grant is then only traced.
    rewarded->ShowRewardVideo([on_reward = std::move(on_reward)] {
        Trace::Write("service rewarded video granted");
        if (on_reward) on_reward();
    });
}

StandInServices::StandInServices(const std::filesystem::path& data_dir)
    : cloud_(std::make_unique<PJ::Helper::CloudSaveServiceImpl>(data_dir / kCloudFile)) {}

// Program calls Uninstall before destroying this object, so it normally runs twice and must stay
// harmless the second time.
StandInServices::~StandInServices() { Uninstall(); }

Client::Info::CloudSaveService* StandInServices::cloud() const { return cloud_.get(); }

// The slots keep pointers to members and lambdas that capture this, so the object must stay at its
// address until Uninstall.
void StandInServices::Install() {
    Client::Base::AppHelper::SetCurrent(&app_helper_);
    Client::Base::HelperFacade::SetCurrent(&facade_);
    Client::Info::CloudSaveService::SetCurrent(cloud_.get());
    Client::Scene::Game::CloudSignIn::SetService({
        .sign_in = [this](Client::Scene::Game::CloudSignIn::Done done) { cloud_->SignIn(false, std::move(done)); },
        .load = [this](Client::Scene::Game::CloudSignIn::Done done) { cloud_->Load(std::move(done)); },
    });
    Client::Scene::Game::GameServicesReport::SetSink({
        .total_score = [] { return static_cast<int64_t>(Client::Info::User::CloudVariables::totalscore()); },
        .set_total_score = [](int64_t total) { Client::Info::User::CloudVariables::SetTotalscore(static_cast<uint32_t>(total)); },
        .report_score = [this](std::string_view board, int64_t score) { cloud_->SubmitScore(board, score); },
        .increment_achievement = [this](std::string_view id, int percent) { cloud_->IncrementAchievement(id, percent); },
    });
    Client::Scene::Game::ExitAd::SetPrepare([this](const std::string& placement, const std::string& handler) {
        // Counted and traced before PrepareExitAd, which may return early when there is no world.
        ++exit_ad_requests_;
        Trace::Write("service prepareInterstitialAd " + placement + " " + handler);
        PrepareExitAd(placement, handler);
    });
}

// The first three slots are cleared only if they still hold this object's members, so a service
// someone else has set since stays. The three below are emptied in any case. cloud_ must still be
// alive here for its comparison to mean anything.
void StandInServices::Uninstall() {
    if (Client::Base::AppHelper::Current() == &app_helper_) Client::Base::AppHelper::SetCurrent(nullptr);
    if (Client::Base::HelperFacade::Current() == &facade_) Client::Base::HelperFacade::SetCurrent(nullptr);
    if (Client::Info::CloudSaveService::Current() == cloud_.get()) Client::Info::CloudSaveService::SetCurrent(nullptr);
    Client::Scene::Game::CloudSignIn::SetService({});
    Client::Scene::Game::GameServicesReport::SetSink({});
    Client::Scene::Game::ExitAd::SetPrepare(nullptr);
}

// The game manager may appear after Install, so each call checks for it. Once an ad is set, AD()
// is no longer null and later calls leave it alone, which also keeps an ad set elsewhere. The
// manager gets a pointer to a member and does not own it.
void StandInServices::MoveFrame() {
    if (cloud_) cloud_->MoveFrame();
    auto* manager = Halvane::Common::GameManager::Instance();
    if (manager && !Halvane::Common::GameManager::AD()) manager->SetAd(&rewarded_);
}

}  // namespace app
