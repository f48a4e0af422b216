/*
 * Exercises a cloud save that lives in memory and, when given a path, in a JSON file. Requests are
 * queued and answered from MoveFrame as the script says, so the tests step frames to see a result.
 * The normal order is to declare variables, sign in, load, set values, call SaveAll and move one
 * frame, which writes the file. Other tests leave out or fail a step and check that values and
 * file stay as they were.
 */
#include "services/cloud_save_service_impl.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/engine/test_folder.h"

namespace PJ::Helper {
namespace {

using Client::Info::CloudConflictRule;
using Client::Info::CloudValue;
using Client::Info::CloudVariable;
using Answer = CloudSaveServiceImpl::Answer;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs frames until `done` holds or the budget runs out; answers the frames run.
int RunUntil(CloudSaveServiceImpl& service, const bool& done, int budget = 20) {
    int frames = 0;
    // done is a reference to a flag that the request's callback sets inside MoveFrame, so it is
    // read afresh each round. If no answer comes, the loop stops at the budget and returns 20.
    while (!done && frames < budget) {
        service.MoveFrame();
        ++frames;
    }
    return frames;
}

// Covers the three kinds of value the tests store: signed, unsigned and text. The saved text in
// the restart test lists them in this order.
void DeclareSample(CloudSaveServiceImpl& service) {
    service.DeclareVariable("count", CloudConflictRule::LatestWins, CloudValue(int32_t{0}));
    service.DeclareVariable("total", CloudConflictRule::LatestWins, CloudValue(uint32_t{0}));
    service.DeclareVariable("time", CloudConflictRule::LatestWins, CloudValue(std::string("0")));
}

// The callback refers to a local flag, so use this only with scripts that answer within the 20
// frames of RunUntil.
void SignIn(CloudSaveServiceImpl& service) {
    bool done = false;
    service.SignIn(false, [&](bool) { done = true; });
    RunUntil(service, done);
}

// False means either a failed load or no answer within the budget. As in SignIn, the callback
// refers to locals and must not be left waiting.
bool LoadNow(CloudSaveServiceImpl& service) {
    bool done = false, ok = false;
    service.Load([&](bool success) {
        done = true;
        ok = success;
    });
    RunUntil(service, done);
    return ok;
}

TEST(CloudSaveStandIn, AnswersOnTheScriptedLaterFrameExactlyOnce) {
    struct Case {
        Answer answer;
        int frames;
        int expected_calls;
        bool expected_success;
    };
    // The frame count is exact: with 3, the answer comes in the third MoveFrame and not before.
    // The last row never answers, so its frame count does not matter.
    for (const Case c : {Case{Answer::Success, 1, 1, true}, Case{Answer::Success, 3, 1, true},
                         Case{Answer::Failure, 2, 1, false}, Case{Answer::Never, 1, 0, false}}) {
        CloudSaveServiceImpl service;
        service.SetScript({.sign_in = c.answer, .frames = c.frames});
        int calls = 0, answered_at = -1;
        bool success = false;
        service.SignIn(false, [&](bool ok) {
            ++calls;
            success = ok;
        });
        EXPECT_EQ(calls, 0) << "never inside the call";
        // Ten frames go well past the longest script, so a second call of the callback would show
        // in the count.
        for (int frame = 1; frame <= 10; ++frame) {
            service.MoveFrame();
            // Only the first answering frame is kept, since calls stays 1 afterwards.
            if (calls == 1 && answered_at < 0) answered_at = frame;
        }
        EXPECT_EQ(calls, c.expected_calls);
        EXPECT_EQ(success, c.expected_success);
        EXPECT_EQ(service.IsSignedIn(), c.expected_success);
        if (c.expected_calls == 1) {
            EXPECT_EQ(answered_at, c.frames);
        }
        // A request that is never answered stays in the queue, while answered ones leave it.
        EXPECT_EQ(service.pendingCount(), c.answer == Answer::Never ? 1u : 0u);
    }
}

TEST(CloudSaveStandIn, CancelledRequestsAndRequestsMadeInsideAnAnswerWaitTheirTurn) {
    CloudSaveServiceImpl service;
    int first = 0, second = 0, nested = 0;
    const auto id = service.SignIn(false, [&](bool) { ++first; });
    service.SignIn(false, [&](bool) {
        ++second;
        service.Load([&](bool) { ++nested; });
    });
    // Cancelling comes before the first frame, so the callback of that request is dropped while
    // the other one is still answered.
    service.Cancel(id);
    // This frame answers the second sign-in, whose callback queues a load. Were the load answered
    // in the same pass, nested would already be 1 below.
    service.MoveFrame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(nested, 0) << "a request made during an answer comes on a later frame";
    service.MoveFrame();
    service.MoveFrame();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(first, 0);
}

TEST(CloudSaveStandIn, LoadBeforeSignInFailsAndVariablesKeepInitialValuesUntilLoaded) {
    engine::testing::TestFolder folder;
    // The total of 4000000000 is above the int32 limit of 2147483647, so it is read correctly only
    // as unsigned.
    const auto file = folder.Write("cloud_save.json", R"({"variables":{"count":7,"total":4000000000,"time":"00:01:00"}})");
    CloudSaveServiceImpl service(file);
    DeclareSample(service);
    // Without a sign-in the load answers false and the variables are untouched.
    EXPECT_FALSE(LoadNow(service));
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 0);
    SignIn(service);
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 0) << "no auto-load";
    EXPECT_TRUE(LoadNow(service));
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 7);
    EXPECT_EQ(std::get<uint32_t>(*service.GetVariable("total")), 4000000000u);
    EXPECT_EQ(std::get<std::string>(*service.GetVariable("time")), "00:01:00");
    // Declared after the load: takes the loaded value too.
    service.DeclareVariable("late", CloudConflictRule::LatestWins, CloudValue(int32_t{0}));
    // The file holds no "late", so the load has nothing for it and the initial 0 stands.
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("late")), 0);
}

TEST(CloudSaveStandIn, FailedLoadKeepsInitialValuesAndTheFile) {
    engine::testing::TestFolder folder;
    const std::string text = R"({"variables":{"count":7}})";
    const auto file = folder.Write("cloud_save.json", text);
    CloudSaveServiceImpl service(file);
    service.SetScript({.load = Answer::Failure});
    DeclareSample(service);
    SignIn(service);
    EXPECT_FALSE(LoadNow(service));
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 0);
    // A few more frames give a delayed write the chance to happen. The file must still match byte
    // for byte, so a failed load cannot replace the stored count of 7 with the initial 0.
    for (int i = 0; i < 3; ++i) service.MoveFrame();
    EXPECT_EQ(ReadText(file), text);
}

TEST(CloudSaveStandIn, SaveAllWritesTheFileAtTheNextFrameAndSurvivesARestart) {
    engine::testing::TestFolder folder;
    const auto file = folder / "cloud_save.json";
    {
        // The inner block destroys this service before a second one opens the same file, so the
        // values can come back only from disk.
        CloudSaveServiceImpl service(file);
        DeclareSample(service);
        SignIn(service);
        ASSERT_TRUE(LoadNow(service));
        EXPECT_TRUE(service.SetVariable("count", CloudValue(int32_t{-3})));
        // 4294967295 is the largest uint32 value and would turn into -1 if it passed through a
        // signed 32-bit number.
        EXPECT_TRUE(service.SetVariable("total", CloudValue(uint32_t{4294967295u})));
        // A variable keeps the kind it was declared with. The refused text leaves the count at -3,
        // as the file shows.
        EXPECT_FALSE(service.SetVariable("count", CloudValue(std::string("x")))) << "another kind";
        EXPECT_FALSE(service.SetVariable("missing", CloudValue(int32_t{1}))) << "not declared";
        service.SaveAll();
        EXPECT_FALSE(std::filesystem::exists(file)) << "written at the next frame";
        service.MoveFrame();
        // "time" was never set and is still written, with its initial "0": a save holds every
        // declared variable, not just the changed ones.
        EXPECT_EQ(ReadText(file), R"({"variables":{"count":-3,"total":4294967295,"time":"0"}})");
    }
    CloudSaveServiceImpl again(file);
    DeclareSample(again);
    SignIn(again);
    ASSERT_TRUE(LoadNow(again));
    EXPECT_EQ(std::get<int32_t>(*again.GetVariable("count")), -3);
    EXPECT_EQ(std::get<uint32_t>(*again.GetVariable("total")), 4294967295u);
}

TEST(CloudSaveStandIn, UploadFailureOrNoSignInWritesNothing) {
    engine::testing::TestFolder folder;
    // The first pass saves without a sign-in, the second signed in but with a failing upload. The
    // flag goes into the name as 0 or 1, so each pass has its own file.
    for (const bool signed_in : {false, true}) {
        const auto file = folder / ("cloud_" + std::to_string(signed_in) + ".json");
        CloudSaveServiceImpl service(file);
        service.SetScript({.upload_fails = true});
        DeclareSample(service);
        if (signed_in) SignIn(service);
        service.SetVariable("count", CloudValue(int32_t{5}));
        service.SaveAll();
        service.MoveFrame();
        EXPECT_FALSE(std::filesystem::exists(file));
        // The log records the call itself, not its success.
        EXPECT_EQ(service.callLog().back(), "SaveAll()");
    }
}

TEST(CloudSaveStandIn, DeleteAllResetsLocalValuesAndRemovesOnlyTheVariables) {
    engine::testing::TestFolder folder;
    const auto file = folder / "cloud_save.json";
    CloudSaveServiceImpl service(file);
    DeclareSample(service);
    SignIn(service);
    service.SetVariable("count", CloudValue(int32_t{5}));
    service.SaveAll();
    // Two steps of 100 end at 100.0 in the file, so progress does not go past 100.
    service.IncrementAchievement("FirstGameClear", 100);
    service.IncrementAchievement("FirstGameClear", 100);
    service.IncrementAchievement("stagewon10", 40);
    service.SubmitScore("TotalScore", 500);
    // The lower second score replaces "last" but not "best", giving 500 and 200.
    service.SubmitScore("TotalScore", 200);
    service.DeleteAll();
    // The local value is back to its initial 0 before any frame runs. Only the file waits for
    // MoveFrame.
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 0);
    // SaveAll and DeleteAll are both waiting for this one frame. The later delete wins, so the
    // file has no "variables", while achievements and scores remain.
    service.MoveFrame();
    EXPECT_EQ(ReadText(file),
              R"({"achievements":{"FirstGameClear":100.0,"stagewon10":40.0},"leaderboards":{"TotalScore":{"best":500,"last":200}}})");
    // Calls are logged in order with their arguments. Declaring and setting variables leaves no
    // entry.
    EXPECT_EQ(service.callLog(),
              (std::vector<std::string>{"SignIn(false)", "SaveAll()", "IncrementAchievement(FirstGameClear,100)",
                                        "IncrementAchievement(FirstGameClear,100)", "IncrementAchievement(stagewon10,40)",
                                        "SubmitScore(TotalScore,500)", "SubmitScore(TotalScore,200)", "DeleteAll()"}));
}

TEST(CloudSaveStandIn, AchievementsNeedSignIn) {
    CloudSaveServiceImpl service;
    // Signed out, both calls leave the cloud copy without even an empty section.
    service.IncrementAchievement("FirstGameClear", 100);
    service.SubmitScore("TotalScore", 5);
    EXPECT_FALSE(service.cloudCopy().contains("achievements"));
    EXPECT_FALSE(service.cloudCopy().contains("leaderboards"));
}

TEST(CloudSaveStandIn, UnreadableFileIsSetAsideAndWrongKindsKeepInitialValues) {
    engine::testing::TestFolder folder;
    // Three ways to be unreadable: no JSON at all, JSON that is not an object, and an object whose
    // "variables" is not one.
    for (const std::string text : {"not json", "[1,2]", R"({"variables":[1]})"}) {
        const auto file = folder.Write("cloud_save.json", text);
        // The capture has to start before the service, because the constructor reads the file and
        // logs the error.
        engine::ScopedLogCapture capture;
        CloudSaveServiceImpl service(file);
        EXPECT_FALSE(std::filesystem::exists(file)) << text;
        EXPECT_EQ(ReadText(folder / "cloud_save.json.bad"), text);
        EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 1u) << text;
        EXPECT_TRUE(service.cloudCopy().empty());
        // Removed so that the next pass finds only its own set-aside file.
        std::filesystem::remove(folder / "cloud_save.json.bad");
    }
    // The file is well formed but no value fits: text for a signed number, -1 for an unsigned one
    // and a number for text. The load still succeeds, with one warning for each variable.
    const auto file = folder.Write("cloud_save.json", R"({"variables":{"count":"x","total":-1,"time":5}})");
    CloudSaveServiceImpl service(file);
    DeclareSample(service);
    SignIn(service);
    engine::ScopedLogCapture capture;
    ASSERT_TRUE(LoadNow(service));
    EXPECT_EQ(std::get<int32_t>(*service.GetVariable("count")), 0);
    EXPECT_EQ(std::get<uint32_t>(*service.GetVariable("total")), 0u);
    EXPECT_EQ(std::get<std::string>(*service.GetVariable("time")), "0");
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Warn), 3u);
}

TEST(CloudVariableHandle, ReadsInitialWithoutServiceAndTypedValuesWithOne) {
    const CloudVariable<uint32_t> total("total", 0);
    // With no current service, Set has no effect and value() falls back to the initial 0.
    Client::Info::CloudSaveService::SetCurrent(nullptr);
    total.Set(9);
    EXPECT_EQ(total.value(), 0u);
    CloudSaveServiceImpl service;
    Client::Info::CloudSaveService::SetCurrent(&service);
    total.Declare();
    total.Set(9);
    EXPECT_EQ(total.value(), 9u);
    EXPECT_EQ(service.declarations().size(), 1u);
    // The service is a local, so the current pointer is cleared before it goes out of scope.
    Client::Info::CloudSaveService::SetCurrent(nullptr);
}

}  // namespace
}  // namespace PJ::Helper
