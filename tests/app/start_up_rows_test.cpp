/*
 * Plays the whole start-up once for each combination of platform, sign-in answer and data folder
 * content, 3 x 3 x 4 = 36 rows, and checks which title lines appear and in what order. A row that
 * needs records first plays a real desktop run in the same folder, then edits the preferences that
 * run left behind. The measured run boots after that, and its sign-in script has to be set between
 * Boot and the first title frame. From there the log lines and their frame numbers are compared
 * with what the row's three parameters predict.
 */
#include "tests/app/game_flow_fixture.h"

#include <string>
#include <tuple>
#include <vector>

#include "core/info/save_slot_manager.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "records/game_manager.h"
#include "services/cloud_save_service_impl.h"

namespace app::testing {
namespace {

using engine::PlatformKind;
using PJ::Helper::CloudSaveServiceImpl;

enum class SignIn { Yes, No, Never };
// What the data folder holds: nothing, a returning player's records (consent on record or withdrawn),
// or records that cannot be read.
enum class Records { None, Readable, ReadableNotAgreed, Unreadable };

// The hint credits a returning player's records hold, so a load shows in play.
constexpr int kMarkedCredits = 7;
// The array never closes, so parsing this text fails. It is stored as a string inside a slot list
// that stays valid, so the failure is confined to the player records.
constexpr const char* kUnreadableRecords = "{\"Avatar\": [not json";

// The start-up of one run, by platform, the sign-in's answer and what the data folder holds.
class StartUpRows : public GameFlow, public ::testing::WithParamInterface<std::tuple<PlatformKind, SignIn, Records>> {
protected:
    // The three getters read the tuple by position, so its order has to match the order of the
    // lists given to Combine below.
    PlatformKind platform() const { return std::get<0>(GetParam()); }
    SignIn signIn() const { return std::get<1>(GetParam()); }
    Records records() const { return std::get<2>(GetParam()); }
    bool mobile() const { return platform() != PlatformKind::Other; }

    // A first run on the desktop that agrees, marks the records and is closed mid-deal; the
    // unreadable rows then spoil the saved records text.
    void PrepareReturningPlayer() {
        Boot();
        AgreeToPlay();
        ASSERT_TRUE(Settle());
        ASSERT_NE(Profile(), nullptr);
        Profile()->SetHintCountAD(kMarkedCredits);
        Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
        Step(3);
        Stop();
        // The preferences are opened after Stop, so the edits start from what the finished run
        // saved and the running program cannot write over them.
        engine::Preferences prefs(dir_ / "prefs.json");
        if (records() == Records::ReadableNotAgreed) {
            // Removing these two keys takes back the consent and leaves the slot list alone. The
            // next boot must therefore show the terms and still load the credits.
            prefs.DeleteKey("GOSPOLICY");
            prefs.DeleteKey("SEND_AGREE");
            ASSERT_TRUE(prefs.Save());
        }
        if (records() != Records::Unreadable) return;
        // The slot list is JSON text held in one preference string, and user_info is in turn a
        // string inside it. It has to be parsed, changed and dumped again to keep the outer text
        // valid.
        auto slots = nlohmann::json::parse(prefs.GetString(std::string(Client::Info::SaveSlotManager::kDataKey)));
        ASSERT_FALSE(slots.at("info_list").empty());
        for (auto& slot : slots.at("info_list")) slot["user_info"] = kUnreadableRecords;
        prefs.SetString(std::string(Client::Info::SaveSlotManager::kDataKey), slots.dump());
        ASSERT_TRUE(prefs.Save());
    }

    // Gives null when the cloud service is of another type, which the test asserts against before
    // it sets the script.
    CloudSaveServiceImpl* cloud() const { return dynamic_cast<CloudSaveServiceImpl*>(program_->services().cloud()); }
};

CloudSaveServiceImpl::Answer AnswerOf(SignIn sign_in) {
    switch (sign_in) {
        case SignIn::Yes: return CloudSaveServiceImpl::Answer::Success;
        case SignIn::No: return CloudSaveServiceImpl::Answer::Failure;
        case SignIn::Never: return CloudSaveServiceImpl::Answer::Never;
    }
    // Reached only by a value outside the three enumerators; it gives the function a result on
    // that path too.
    return CloudSaveServiceImpl::Answer::Failure;
}

TEST_P(StartUpRows, SignInCloudLoadStepsTermsAndRecords) {
    if (records() != Records::None) {
        PrepareReturningPlayer();
        // An ASSERT inside the helper leaves only the helper, so the test has to stop itself here.
        if (HasFatalFailure()) return;
    }
    // Capturing starts after the preparing run, so that run's messages cannot add to the counts
    // below.
    engine::ScopedLogCapture logs;
    ProgramOptions options = Options();
    options.platform = platform();
    Boot(options);
    EXPECT_FALSE(Has("Title sign-in asked")) << "the script below must be in place before the title enters";
    ASSERT_NE(cloud(), nullptr);
    cloud()->SetScript({.sign_in = AnswerOf(signIn()), .load = CloudSaveServiceImpl::Answer::Success, .frames = 3});

    const bool terms = records() == Records::None || records() == Records::ReadableNotAgreed;
    // Title success cannot come before the terms are agreed, so those rows wait for the terms
    // instead. The limit of 900 frames leaves room for a silent sign-in, which takes about 600 by
    // itself.
    ASSERT_TRUE(StepUntilLine(terms ? "Title terms shown" : "Title success", 900));
    const uint64_t asked = First("Title sign-in asked");
    ASSERT_GT(asked, 0u);
    const bool signed_in = signIn() == SignIn::Yes;
    EXPECT_EQ(FramesOf(signed_in ? "Title sign-in ok" : "Title sign-in failed").size(), 1u);
    if (signIn() == SignIn::Never) {
        // The wait ends at its 10 s bound with one warning.
        EXPECT_NEAR(static_cast<double>(First("Title sign-in failed")), static_cast<double>(asked + 600), 2.0);
        size_t warnings = 0;
        for (const auto& line : logs.sink().lines())
            warnings += line.message.find("sign-in did not answer in time") != std::string::npos ? 1 : 0;
        EXPECT_EQ(warnings, 1u);
    }

    // The cloud load only for a player signed in on a phone; its answer is what the manager keeps.
    const bool load = signed_in && mobile();
    size_t loads = 0;
    // rfind with position 0 matches only at the start of the text, so this counts the calls whose
    // entry begins with Load.
    for (const std::string& call : cloud()->callLog()) loads += call.rfind("Load", 0) == 0 ? 1 : 0;
    EXPECT_EQ(loads, load ? 1u : 0u);
    EXPECT_EQ(Has("Title cloud load ok"), load);
    EXPECT_EQ(Halvane::Common::GameManager::Instance()->CloudLoaded(), load);
    // The steps start after the sign-in, and after the load where there is one.
    const std::string before_steps = load ? "Title cloud load ok" : (signed_in ? "Title sign-in ok" : "Title sign-in failed");
    EXPECT_LT(IndexOf(before_steps), IndexOf("Title step KEY_CODE_INIT_HELPER"));

    if (terms) {
        // While the terms are open the bar stands at 3/6; 4/6 and 5/6 may appear only after the
        // agreement.
        EXPECT_EQ(LinesStartingWith("Title bar "), (std::vector<std::string>{"Title bar 1/6", "Title bar 2/6", "Title bar 3/6"}));
        EXPECT_TRUE(IsOpen(Client::UI::PopupUIType::Terms));
        // The seed is set before agreeing, since agreeing lets the title finish and play begin.
        rule()->SelectGameSeed(1);
        AgreeTerms();
        ASSERT_TRUE(StepUntilLine("Title success", 10));
    } else {
        EXPECT_FALSE(Has("Title terms shown")) << "agreed on the first run, kept apart from the records";
    }
    // Whole lists are compared, so a missing, repeated or reordered step fails in the same way on
    // each platform.
    EXPECT_EQ(LinesStartingWith("Title step "),
              (std::vector<std::string>{"Title step KEY_CODE_INIT_HELPER", "Title step KEY_CODE_LOAD_SDK",
                                        "Title step KEY_CODE_INIT_GAME_DATA", "Title step KEY_CODE_CHECK_POLICY",
                                        "Title step KEY_CODE_INIT_PLUGIN"}));
    EXPECT_EQ(LinesStartingWith("Title bar "), (std::vector<std::string>{"Title bar 1/6", "Title bar 2/6", "Title bar 3/6",
                                                                         "Title bar 4/6", "Title bar 5/6"}));
    const uint64_t success = First("Title success");
    ASSERT_TRUE(StepUntilLine("Game enter GamePlay", 5));
    EXPECT_EQ(First("Game enter GamePlay"), success + 2);

    // The records: new, loaded, or kept aside with one error and started on defaults.
    ASSERT_NE(Profile(), nullptr);
    const bool loaded = records() == Records::Readable || records() == Records::ReadableNotAgreed;
    // Withdrawn consent does not touch the records, so those rows also expect 7. Fresh and
    // unreadable rows expect the default of 0, which is why the mark must not be 0.
    EXPECT_EQ(Profile()->HintCountAD(), loaded ? kMarkedCredits : 0);
    const std::string kept = program_->preferences().GetString("_data_.unreadable.records");
    EXPECT_EQ(kept, records() == Records::Unreadable ? kUnreadableRecords : "");
    EXPECT_EQ(logs.sink().Contains("player records cannot be read"), records() == Records::Unreadable);
    ASSERT_TRUE(StepUntilLine("Play enter Play", 10));
    ASSERT_TRUE(Settle());
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<PlatformKind, SignIn, Records>>& info) {
    // Both arrays are indexed by the enumerator's value and must follow the order of the enums.
    // SignIn::No with Records::Unreadable ends the name in not_signed_in_unreadable. Test names
    // may hold only letters, digits and underscores.
    static constexpr const char* kSignIn[] = {"signed_in", "not_signed_in", "sign_in_silent"};
    static constexpr const char* kRecords[] = {"fresh", "readable", "readable_not_agreed", "unreadable"};
    return std::string(engine::PlatformKindName(std::get<0>(info.param))) + "_" +
           kSignIn[static_cast<int>(std::get<1>(info.param))] + "_" + kRecords[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Rows, StartUpRows,
                         ::testing::Combine(::testing::Values(PlatformKind::Other, PlatformKind::Android, PlatformKind::IOS),
                                            ::testing::Values(SignIn::Yes, SignIn::No, SignIn::Never),
                                            ::testing::Values(Records::None, Records::Readable, Records::ReadableNotAgreed,
                                                              Records::Unreadable)),
                         RowName);

}  // namespace
}  // namespace app::testing
