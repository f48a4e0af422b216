#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/info/user_info.h"
#include "engine/localization.h"
#include "records/avatar_info_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/store_review.h"
#include "services/cloud_save_service_impl.h"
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
    void BootToPlay(engine::PlatformKind kind = engine::PlatformKind::Other) {
        ProgramOptions options = Options();
        options.platform = kind;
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

}  // namespace
}  // namespace app::testing
