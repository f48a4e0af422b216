/*
 * Carries the results of ads, reviews and achievements into the game's profile, cloud save and
 * message box. GameServiceHooks bundles the functions that the service environment calls back,
 * InstallStoreReview fills the win sequence's review slot, and PrepareExitAd readies the exit ad.
 * Profile, cloud service, box and world are looked up at each call, so the hooks can be handed out
 * before those exist.
 */
#include "app/service_hooks.h"

#include <limits>

#include "core/base/trace.h"
#include "core/info/cloud_save_service.h"
#include "core/info/user_info.h"
#include "engine/base/log.h"
#include "engine/object.h"
#include "records/avatar_info_manager.h"
#include "scenes/game/store_review.h"
#include "engine/world.h"
#include "services/kv_app_helper.h"
#include "services/my_qor_handler.h"
#include "services/review.h"
#include "services/velora/plugin.h"
#include "ui/message_box_ui.h"

namespace app {
namespace {

constexpr std::string_view kCategory = "services";

// Null both when there is no avatar manager and when no profile is selected.
Client::Info::User::AvatarInfo* SelectedProfile() {
    const auto* avatars = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance();
    return avatars ? avatars->selectedAvatarInfo() : nullptr;
}

// Returns the count after this ad, read back from the profile: 4 becomes 5. Without a profile
// nothing is stored and the result is 0.
int CountRewardedAd() {
    Client::Info::User::AvatarInfo* profile = SelectedProfile();
    if (!profile) {
        engine::Log::Warn(kCategory, "no profile: the rewarded video is not counted");
        return 0;
    }
    const int count = profile->WatchADCount();
    // The count stays at the largest int, since adding one there would overflow.
    if (count < std::numeric_limits<int>::max()) profile->SetWatchADCount(count + 1);
    return profile->WatchADCount();
}

void MarkReviewed() {
    Client::Base::Trace::Write("service profile reviewed");
    // The trace line above is written even when there is no profile to mark.
    if (Client::Info::User::AvatarInfo* profile = SelectedProfile()) profile->Review();
}

void IncrementAchievement(const std::string& id, int increase) {
    // With no current cloud-save service the increase is dropped without a message.
    if (auto* cloud = Client::Info::CloudSaveService::Current()) cloud->IncrementAchievement(id, increase);
}

void ShowFailureBox(const std::string& text, const std::string& confirm) {
    Client::Base::Trace::Write("service failure box " + text);
    Client::UI::MessageBoxUI* box = Client::UI::MessageBoxUI::instance();
    if (!box) {
        engine::Log::Warn(kCategory, "no message box; the ad failure is not shown");
        return;
    }
    // The text is set before Show so that the box opens with it.
    box->SetConfirmText(confirm);
    box->Show(text, Client::UI::MessageBoxUI::MenuType::Ok_Close);
}

// The app helper's review component, added on first need.
::Review& ReviewComponent() {
    engine::Object& helper = PJ::Helper::KV_AppHelper::Instance().object();
    // Reuses the component found on the helper object, so repeated reviews do not pile up copies.
    if (auto* review = helper.GetComponent<::Review>()) return *review;
    return *helper.AddComponent<::Review>();
}

}  // namespace

PJ::Helper::ServiceEnvironment::Hooks GameServiceHooks() {
    PJ::Helper::ServiceEnvironment::Hooks hooks;
    hooks.count_rewarded_ad = CountRewardedAd;
    hooks.mark_reviewed = MarkReviewed;
    hooks.show_failure_box = ShowFailureBox;
    hooks.increment_achievement = IncrementAchievement;
    return hooks;
}

void InstallStoreReview() {
    // Both lambdas fetch the component when called, so installing the service does not create the
    // app helper or the component.
    Client::Scene::Game::StoreReview::SetService({
        .ios_review = [] { ReviewComponent().iOSReview(); },
        .aos_review = [](std::function<void()> on_done) { ReviewComponent().StartReview(std::move(on_done)); },
    });
}

void UninstallStoreReview() { Client::Scene::Game::StoreReview::SetService({}); }

void PrepareExitAd(const std::string& placement, const std::string& handler) {
    engine::World* world = engine::World::Current();
    // Without a world there is nowhere to put the handler, so no ad is prepared either.
    if (!world) return;
    // The handler keeps its object across scene loads; one for the run.
    if (!world->Find(handler)) {
        engine::Object* object = world->CreateObject(handler);
        object->AddComponent<MyQorHandler>();
    }
    // The SDK gets the same name the object was created under, so the two must stay equal.
    Velora::Plugin::Instance().prepareInterstitialAd(placement, handler);
}

}  // namespace app
