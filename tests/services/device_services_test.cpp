#include <gtest/gtest.h>

#include <algorithm>

#include "core/info/game_user_service.h"
#include "services/android_bridge.h"
#include "services/cloud_save_service_impl.h"
#include "services/game_user_service_impl.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

using engine::PlatformKind;
using VE = KV_AppHelper::VibeEffect;

std::vector<std::string> Lines(const AndroidBridgeStandIn& bridge) {
    std::vector<std::string> out;
    // Only the part before '@' is compared. Without an '@', find gives npos and substr keeps the
    // whole text.
    for (const auto& c : bridge.calls()) out.push_back(c.substr(0, c.find('@')));
    return out;
}

TEST(Vibration, ByApiLevelAndEffect) {
    struct Row {
        int api;
        VE effect;
        std::vector<std::string> expect;
    };
    // Three ways to buzz, by API level. Below 26 only a length can be given, and Tick does
    // nothing. From 26 a one-shot has length and amplitude, so "50/5" is 50 ms at amplitude 5.
    // From 29 Click and Tick use Android's predefined effects 0 and 2, but Default stays a
    // one-shot, with -1 for the default amplitude.
    const Row rows[] = {
        {25, VE::Tick, {}},
        {25, VE::Click, {"vibrate 100"}},
        {27, VE::Tick, {"one-shot 50/5"}},
        {27, VE::HeavyClick, {"one-shot 150/128"}},
        {29, VE::Click, {"predefined 0"}},
        {29, VE::Tick, {"predefined 2"}},
        {29, VE::Default, {"one-shot 100/-1"}},
    };
    for (const Row& row : rows) {
        ServicesFixture f(PlatformKind::Android);
        auto bridge = std::make_shared<AndroidBridgeStandIn>();
        ServiceEnvironment::Current().bridge = bridge;
        ServiceEnvironment::Current().device.api_level = row.api;
        KV_AppHelper& helper = f.StartHelper();
        helper.Vibrate(row.effect);
        EXPECT_EQ(Lines(*bridge), row.expect) << row.api << " " << static_cast<int>(row.effect);
    }
    for (auto kind : {PlatformKind::IOS, PlatformKind::Other}) {
        ServicesFixture f(kind);
        auto bridge = std::make_shared<AndroidBridgeStandIn>();
        ServiceEnvironment::Current().bridge = bridge;
        f.StartHelper().Vibrate(VE::Click);
        // Off Android the bridge is present and must still not be called.
        EXPECT_TRUE(bridge->calls().empty());
    }
}

TEST(Vibration, AShortBuzzBelowApi26IsCancelledAfter40Ms) {
    ServicesFixture f(PlatformKind::Android);
    auto bridge = std::make_shared<AndroidBridgeStandIn>();
    ServiceEnvironment::Current().bridge = bridge;
    ServiceEnvironment::Current().device.api_level = 25;
    KV_AppHelper& helper = f.StartHelper();
    // A length of 99 reaches the bridge as 100, and the shortness comes from the cancel that
    // follows.
    helper.Vibrate(99, -1);
    EXPECT_EQ(Lines(*bridge), std::vector<std::string>{"vibrate 100"});
    // One frame lasts 0.25 s, longer than the 40 ms wait, so the cancel is due by the end of this
    // step.
    f.harness().Step();
    EXPECT_EQ(Lines(*bridge), (std::vector<std::string>{"vibrate 100", "vibrate-cancel"}));
}

class GameServices : public ::testing::Test {
protected:
    explicit GameServices(PlatformKind kind = PlatformKind::Android) : f_(kind) {
        Client::Info::CloudSaveService::SetCurrent(&cloud_);
        Client::Info::GameUserService::SetCurrent(&users_);
        helper_ = &f_.StartHelper();
    }
    // This body runs before the members are destroyed, so no current pointer is left to a service
    // that is gone.
    ~GameServices() override {
        Client::Info::CloudSaveService::SetCurrent(nullptr);
        Client::Info::GameUserService::SetCurrent(nullptr);
    }
    void SignIn() {
        // The flag is shared with the callback, so an answer that comes after this method has
        // returned still writes to live memory.
        auto done = std::make_shared<bool>(false);
        helper_->Init_GPGS_AGC([done](bool ok) { *done = ok; });
        Tick(3);
        ASSERT_TRUE(*done);
    }
    // A tick is one 0.25-s frame for both sides, so four make a second. The tests below write 4 *
    // n for n seconds.
    void Tick(int frames) {
        // The helper moves the user side on; the cloud save is the program's to move.
        for (int i = 0; i < frames; ++i) {
            cloud_.MoveFrame();
            f_.harness().Step();
        }
    }

    ServicesFixture f_;
    CloudSaveServiceImpl cloud_;
    GameUserServiceImpl users_;
    KV_AppHelper* helper_ = nullptr;
};

TEST_F(GameServices, UnlockIsClampedAndNeedsSignIn) {
    // Refused before sign-in, and nothing is reported: the call list below starts with the later
    // unlock.
    EXPECT_FALSE(helper_->GPGS_AGC_UnlockAchievement("a", 50));
    SignIn();
    EXPECT_EQ(helper_->KV_UserID(), "G:stand-in-user");
    // Progress is held to 0 to 100, so 150 is reported as 100 and -5 as 0.
    EXPECT_TRUE(helper_->GPGS_AGC_UnlockAchievement("a", 150));
    EXPECT_TRUE(helper_->GPGS_AGC_UnlockAchievement("b", -5));
    // Zero steps send nothing, which is why only the call with 3 is listed.
    helper_->GPGS_AddAchievement("c", 0);
    helper_->GPGS_AddAchievement("c", 3);
    EXPECT_EQ(users_.calls(),
              (std::vector<std::string>{"ReportProgress a 100", "ReportProgress b 0", "IncrementSteps c 3"}));
}

TEST_F(GameServices, ANameArrivingAfterThreeSecondsBecomesTheNickname) {
    GameUserServiceImpl::Script script;
    script.name_after_seconds = 3.0;
    users_.SetScript(script);
    SignIn();
    std::string answered = "-";
    helper_->GPGS_AGC_GetUserNickName([&](const std::string& name) { answered = name; });
    EXPECT_EQ(answered, "-");
    // 16 frames are 4 s, just past the 3 s after which the name arrives.
    Tick(4 * 4);
    EXPECT_EQ(answered, "Player");
    EXPECT_EQ(helper_->KV_Nickname(), "Player");
}

TEST_F(GameServices, NoNameWithinTenSecondsAndNoPictureWithinThirty) {
    GameUserServiceImpl::Script script;
    // A negative delay means that the name never comes, which leaves the helper to its own time
    // limit.
    script.name_after_seconds = -1;
    users_.SetScript(script);
    SignIn();
    int name_answers = 0, picture_answers = 0;
    // "-" tells "not answered yet" from the empty name that is the answer on timeout.
    std::string name = "-";
    helper_->GPGS_AGC_GetUserNickName([&](const std::string& n) {
        ++name_answers;
        name = n;
    });
    helper_->GPGS_AGC_GetUserPic([&](std::shared_ptr<const engine::Texture> p) {
        ++picture_answers;
        EXPECT_EQ(p, nullptr);
    });
    // The waits add up to 9 s here, 11 s after the next 8 frames, then 29 s and 31 s. They fall on
    // either side of the 10 s limit for the name and the 30 s limit for the picture.
    Tick(4 * 9);
    EXPECT_EQ(name_answers, 0);
    Tick(8);
    EXPECT_EQ(name_answers, 1);
    EXPECT_EQ(name, "");
    Tick(4 * 18);
    EXPECT_EQ(picture_answers, 0);
    Tick(4 * 2);
    EXPECT_EQ(picture_answers, 1);
    // Five more seconds show that neither callback is called again after its timeout.
    Tick(20);
    EXPECT_EQ(name_answers, 1);
    EXPECT_EQ(picture_answers, 1);
}

TEST_F(GameServices, FacadeWrappersAnswerTheRealOutcomeOnALaterFrame) {
    std::vector<std::string> answers;
    // The inner lambda copies what, because that parameter is gone by the time the answer comes.
    // It refers to answers, which lives as long as the test.
    auto note = [&](const char* what) { return [&answers, what](bool ok) { answers.push_back(std::string(what) + (ok ? "=1" : "=0")); }; };
    HelperManager& facade = HelperManager::Instance();
    facade.PutLeaderBoard(10, "TotalScore", note("put"));
    facade.PutAchievement("a", 50, note("achievement"));
    facade.GetLeaderBoard("TotalScore", 0, 10, note("get"));
    EXPECT_TRUE(answers.empty());
    Tick(2);
    // Signed out, each request still gets its answer, false, in the order the requests were made.
    EXPECT_EQ(answers, (std::vector<std::string>{"put=0", "achievement=0", "get=0"}));
    answers.clear();
    SignIn();
    facade.PutLeaderBoard(10, "TotalScore", note("put"));
    facade.PutAchievement("a", 50, note("achievement"));
    facade.GetLeaderBoard("TotalScore", 0, 10, note("get"));
    EXPECT_TRUE(answers.empty());
    Tick(3);
    // Signed in, the order of the answers is not part of the check, so they are sorted first.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"achievement=1", "get=1", "put=1"}));
}

TEST(FacadeWrappers, CloudDataAndDownloadsAnswerOnceLater) {
    ServicesFixture f;
    f.StartHelper();
    HelperManager& facade = HelperManager::Instance();
    std::vector<std::string> answers;
    facade.FileDownload("http://127.0.0.1:9/x", "file://x", [&](bool ok) { answers.push_back(ok ? "dl=1" : "dl=0"); });
    facade.LoadConfigCloud("config_3", [&](bool ok, std::string) { answers.push_back(ok ? "cfg=1" : "cfg=0"); });
    facade.LoadCloudData([&](std::string text) { answers.push_back("load=" + text); });
    facade.SaveCloudData({{"a", 1}}, [&](bool ok) { answers.push_back(ok ? "save=1" : "save=0"); });
    EXPECT_TRUE(answers.empty());
    f.harness().Step();
    // Both cloud-data calls answer on the first frame: an empty text for the load and false for
    // the save.
    EXPECT_EQ(answers, (std::vector<std::string>{"load=", "save=0"}));
    // The remote file service answers its refusals one frame on, so none lands in the frame of its request.
    f.harness().Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"load=", "save=0", "dl=0", "cfg=0"}));
    // The text is kept although the save failed. Its timestamp is added by the facade and is plain
    // UTC, not 8 hours back like the game clock.
    EXPECT_EQ(facade.lastCloudSaveText(), R"({"a":1,"timestamp":"2023-11-14T22:13:20"})");
    f.harness().Step(3);
    EXPECT_EQ(answers.size(), 4u);
}

TEST(LocalPush, ALaunchFromANotificationIsReportedOnceAtTheEnd) {
    KV_AppHelper_Setting settings = ServicesFixture::DefaultSettings();
    settings.UseLocalPush = true;
    ServicesFixture f(PlatformKind::Android, settings);
    auto bridge = std::make_shared<AndroidBridgeStandIn>();
    // The extra must be there before start-up, which is when the helper looks for a launch
    // notification.
    bridge->launch_extras["Notification.Id"] = 7;
    ServiceEnvironment::Current().bridge = bridge;
    f.prefs().SetString(KV_AppHelper::kUserIdKey, "stored");
    KV_AppHelper& helper = f.StartHelper();
    // This 7 is a number of frames and only happens to equal the notification's id.
    EXPECT_EQ(f.RunStartUp(helper), 7);  // one frame later with the 0.1-s check
    EXPECT_EQ(f.sink().Count("click_local_push"), 1);
    ASSERT_TRUE(helper.Dic_LocalPushUserInfo());
    // The dot in the extra's name becomes an underscore, and the number is held as text.
    EXPECT_EQ(helper.Dic_LocalPushUserInfo()->at("Notification_Id"), "7");
    // Reading the extras uses them up, so the same launch cannot be reported a second time.
    EXPECT_TRUE(bridge->launch_extras.empty());
    const auto lines = Lines(*bridge);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "cancel-all"), lines.end());
    f.harness().Step(10);
    EXPECT_EQ(f.sink().Count("click_local_push"), 1);
}

TEST(AppControl, ARestartStateRelaunchesOnResumeWithoutARefetch) {
    ServicesFixture f(PlatformKind::Android);
    auto bridge = std::make_shared<AndroidBridgeStandIn>();
    ServiceEnvironment::Current().bridge = bridge;
    KV_AppHelper& helper = f.StartHelper();
    helper.MutableSettings().url_worldtime = "127.0.0.1:9/x";
    EXPECT_FLOAT_EQ(helper.ConvertPixelsToDP(320), 320);  // dpi 0: pixels
    // Sends the task to the back and also sets the restart state, which takes effect only at the
    // next resume.
    helper.HomeButtonClick_AOS(true);
    f.harness().Pause(true);
    f.harness().Step();
    f.harness().Pause(false);
    f.harness().Step();
    const auto lines = Lines(*bridge);
    EXPECT_EQ(lines, (std::vector<std::string>{"task-to-back", "relaunch"}));
    // The relaunch ends the process through the quit path, and no world time was asked for.
    EXPECT_TRUE(f.harness().application().quitRequested());
}

TEST(RewardedChildren, OnlyWhenBothListsAreFilled) {
    struct Row {
        std::vector<std::string> aos, ios;
        PlatformKind kind;
        size_t expect;
    };
    // An empty list for either platform turns the ads off, even with the running platform's own
    // list filled. Otherwise the count follows the platform: two from the Android list, and one
    // from the iOS list on Other.
    const Row rows[] = {{{"a"}, {}, PlatformKind::Android, 0},
                        {{"a", "b"}, {"c"}, PlatformKind::Android, 2},
                        {{"a", "b"}, {"c"}, PlatformKind::Other, 1}};
    for (const Row& row : rows) {
        KV_AppHelper_Setting settings = ServicesFixture::DefaultSettings();
        settings.AdMob_Reward_ID_AOS = row.aos;
        settings.AdMob_Reward_ID_IOS = row.ios;
        ServicesFixture f(row.kind, settings);
        KV_AppHelper& helper = f.StartHelper();
        helper.LoadSDK();
        EXPECT_EQ(helper.rewardedAdCount(), row.expect);
        // The first child stands for all: it exists just when at least one ad was made.
        EXPECT_EQ(f.harness().world().Find("KV_AppHelper/Ctr_RVAD0") != nullptr, row.expect > 0);
    }
}

}  // namespace
}  // namespace PJ::Helper::Test
