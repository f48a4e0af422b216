#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/info/user_info.h"
#include "engine/application.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/world.h"
#include "records/avatar_info_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/store_review.h"
#include "services/cloud_save_service_impl.h"
#include "services/my_qor_handler.h"
#include "services/velora/exit_ad_sdk.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::GamePlayState;
using PJ::Helper::AdsSdkStandIn;
using PJ::Helper::ReviewSdkStandIn;

Client::Info::User::AvatarInfoImpl* Profile() {
    const auto* avatars = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance();
    return avatars ? dynamic_cast<Client::Info::User::AvatarInfoImpl*>(avatars->selectedAvatarInfo()) : nullptr;
}

bool Reviewed() {
    const auto* profile = Profile();
    return profile && profile->SaveToJsonData().value("reviewed", false);
}

// The hooks the program installs for the platform services, each driven through the running game.
class ServiceHooks : public GameFlow {
protected:
    void BootToPlay(engine::PlatformKind kind = engine::PlatformKind::Other, bool dev = false) {
        ProgramOptions options = Options();
        options.platform = kind;
        if (dev) options.dev = Client::Base::DeveloperSettings::AllOn();
        Boot(options);
        AgreeToPlay();
        ASSERT_TRUE(Settle());
    }
    // A hint without credits: the question, then Yes asks for a rewarded video.
    void AskForAHintVideo() {
        GamePlayState::instance()->OnHint();
        auto* box = Client::UI::MessageBoxUI::instance();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->IsShow());
        box->OnConfirmClick();
    }
    std::vector<std::string> CloudCalls(const std::string& prefix) const {
        auto* cloud = dynamic_cast<PJ::Helper::CloudSaveServiceImpl*>(program_->services().cloud());
        std::vector<std::string> out;
        if (!cloud) return out;
        for (const auto& call : cloud->callLog()) {
            if (call.rfind(prefix, 0) == 0) out.push_back(call);
        }
        return out;
    }
};

// A rewarded video counts on the selected profile; the tenth raises "WatchAD10" by 100 on the cloud
// service, and the eleventh raises nothing.
TEST_F(ServiceHooks, ARewardedVideoCountsOnTheProfileAndRaisesTheWatchedAdAchievements) {
    BootToPlay();
    ASSERT_NE(Profile(), nullptr);
    Profile()->SetWatchADCount(9);
    AskForAHintVideo();
    ASSERT_TRUE(StepUntilLine("hint credits +5", 120));
    EXPECT_EQ(Profile()->WatchADCount(), 10);
    EXPECT_EQ(CloudCalls("IncrementAchievement"), std::vector<std::string>{"IncrementAchievement(WatchAD10,100)"});

    // Out of credits again: the eleventh video.
    Profile()->SetHintCountAD(0);
    AskForAHintVideo();
    ASSERT_TRUE(StepUntil([this] { return FramesOf("hint credits +5").size() == 2; }, 120));
    EXPECT_EQ(Profile()->WatchADCount(), 11);
    EXPECT_EQ(CloudCalls("IncrementAchievement").size(), 1u);
}

// A rewarded video that fails to show opens the message box with the failure text, the localised
// OK and the Ok-and-Close buttons; no credits are granted and an answer runs nothing.
TEST_F(ServiceHooks, ARewardedVideoThatFailsToShowOpensTheFailureBox) {
    BootToPlay();
    ASSERT_NE(AdsStandIn(), nullptr);
    AdsSdkStandIn::Script script;
    script.rewarded = AdsSdkStandIn::Rewarded::Fail;
    script.error_code = 3;
    AdsStandIn()->SetScript(script);
    AskForAHintVideo();
    ASSERT_TRUE(StepUntilLine("service failure box Show Fail : CODE 3", 30));
    auto* box = Client::UI::MessageBoxUI::instance();
    ASSERT_TRUE(box->IsShow());
    const auto& setting = box->activedUI()->currSetting();
    EXPECT_EQ(setting.message, "Show Fail : CODE 3");
    EXPECT_EQ(setting.menuType, Client::UI::MessageBoxUI::MenuType::Ok_Close);
    EXPECT_EQ(setting.confirmText, engine::Localization::Current()->Text("KEY_BUTTON_OK"));
    EXPECT_EQ(box->callbackCount(), 0u);
    box->OnConfirmClick();
    Step(30);
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(Has("hint credits +5"));
    EXPECT_EQ(Profile()->WatchADCount(), 0);
}

// The win sequence's review prompt, through the program's wiring to the review routine and its
// stand-in: only a flow that completes on Android marks the profile; the caller always hears the end.
TEST_F(ServiceHooks, TheStoreReviewMarksTheProfileOnlyWhenTheAndroidFlowCompletes) {
    struct Row {
        engine::PlatformKind kind;
        ReviewSdkStandIn::Answer request;
        ReviewSdkStandIn::Answer launch;
        bool reviewed;
        size_t calls;
    };
    using A = ReviewSdkStandIn::Answer;
    const Row rows[] = {
        {engine::PlatformKind::Android, A::Ok, A::Ok, true, 2},
        {engine::PlatformKind::Android, A::Error, A::Ok, false, 1},
        {engine::PlatformKind::Android, A::Ok, A::Error, false, 2},
        {engine::PlatformKind::IOS, A::Ok, A::Ok, false, 0},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        dir_ = folder_.path() / ("run" + std::to_string(i));  // a first run each
        SCOPED_TRACE(std::string(engine::PlatformKindName(row.kind)) + " request " +
                     std::to_string(static_cast<int>(row.request)) + " launch " +
                     std::to_string(static_cast<int>(row.launch)));
        BootToPlay(row.kind);
        ASSERT_NE(ReviewStandIn(), nullptr);
        ReviewStandIn()->SetScript({row.request, row.launch, 3});
        auto ended = std::make_shared<int>(0);
        if (row.kind == engine::PlatformKind::IOS) {
            Client::Scene::Game::StoreReview::IOSReview();
        } else {
            Client::Scene::Game::StoreReview::AOSReview([ended] { ++*ended; });
            EXPECT_EQ(*ended, 0) << "ended inside the call";
            ASSERT_TRUE(StepUntil([&] { return *ended > 0; }, 30));
            Step(10);
            EXPECT_EQ(*ended, 1);
        }
        EXPECT_EQ(Reviewed(), row.reviewed);
        EXPECT_EQ(Has("service profile reviewed"), row.reviewed);
        EXPECT_EQ(ReviewStandIn()->calls().size(), row.calls);
    }
}

// The attribution SDK starts in its sandbox only with the developer switches (--dev).
TEST_F(ServiceHooks, TheAttributionSandboxIsADeveloperSetting) {
    for (const bool dev : {false, true}) {
        dir_ = folder_.path() / (dev ? "dev" : "release");
        BootToPlay(engine::PlatformKind::Android, dev);
        std::ifstream in(dir_ / "analytics.jsonl");
        std::vector<std::string> starts;
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && json.value("kind", "") == "attribution_start") starts.push_back(json["params"][0][1]);
        }
        EXPECT_EQ(starts, std::vector<std::string>{dev ? "sandbox" : "production"}) << (dev ? "--dev" : "default");
        Stop();
    }
}

// The back key's exit ad on Android through the program: the SDK stand-in loads and shows it on
// later frames, the handler mutes the music meanwhile; a plain close goes on playing with the music
// back, and the player's exit quits through the saving path.
TEST_F(ServiceHooks, OnAndroidTheExitAdClosesBackToPlayOrQuitsThroughTheSave) {
    struct Row {
        const char* close;
        bool quits;
    };
    for (const Row row : {Row{"0", false}, Row{"2", true}}) {
        SCOPED_TRACE(std::string("close ") + row.close);
        dir_ = folder_.path() / (std::string("close") + row.close);
        BootToPlay(engine::PlatformKind::Android);
        auto* sdk = dynamic_cast<Velora::ExitAdSdkStandIn*>(PJ::Helper::ServiceEnvironment::Current().exit_ads.get());
        ASSERT_NE(sdk, nullptr);
        Velora::ExitAdSdkStandIn::Script script;
        script.close = row.close;
        script.frames = 3;
        sdk->SetScript(script);
        Step(30);  // some play time the quit's save keeps
        program_->preferences().Save();
        const std::string saved_before = program_->preferences().GetString("_data_");

        Back();
        const auto* object = engine::World::Current()->Find("interstitialhandler");
        ASSERT_NE(object, nullptr);
        const auto* handler = object->GetComponent<MyQorHandler>();
        ASSERT_NE(handler, nullptr);
        EXPECT_FALSE(handler->musicMuted()) << "loaded on a later frame, not inside the call";
        ASSERT_TRUE(StepUntil([&] { return handler->musicMuted(); }, 10));
        const engine::Application& app = program_->engine().application();
        ASSERT_TRUE(StepUntil([&] { return app.quitRequested() || !handler->musicMuted(); }, 30));
        EXPECT_EQ(app.quitRequested(), row.quits);
        if (row.quits) {
            EXPECT_EQ(app.quitSource(), engine::QuitSource::Api);
            Step();
            EXPECT_TRUE(app.quitDone());
            const std::string saved = program_->preferences().GetString("_data_");
            EXPECT_FALSE(saved.empty());
            EXPECT_NE(saved, saved_before) << "the quit saved the game in progress";
        } else {
            EXPECT_FALSE(handler->musicMuted());
            Step(5);
            EXPECT_FALSE(app.quitRequested());
            EXPECT_TRUE(AtRest()) << "play goes on";
        }
        const auto& calls = sdk->calls();
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[0].name, "prepareInterstitialAd");
        EXPECT_EQ(calls[1].name, "showInterstitialAd");
        Stop();
    }
}

}  // namespace
}  // namespace app::testing
