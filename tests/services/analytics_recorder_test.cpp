/*
 * Checks that the recorder holds analytics back until consent is given and then writes them to its
 * file in the order they came. Two tests give the recorder a consent function of their own; the
 * last one connects it to the real helper, where PolicyAgree opens the way.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../engine/test_folder.h"
#include "services/analytics_recorder.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

// Reads the file line by line, one record each; a file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AnalyticsRecorder, NothingIsWrittenBeforeConsentThenEverythingInOrder) {
    engine::testing::TestFolder folder;
    bool consent = false;
    // Consent is captured by reference, so the recorder sees the later change without being told.
    AnalyticsRecorder recorder(folder.path(), [&] { return consent; });
    recorder.LogEvent("a", {{"user_id", std::string("secret-user")}, {"n", int64_t{3}}});
    recorder.SetUserId("secret-user");
    recorder.SetUserProperty("LANG", "English");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / AnalyticsRecorder::kFileName));
    consent = true;
    // The first call after consent also writes the three waiting records ahead of its own, which
    // makes four lines.
    recorder.LogEventAF("af_first_open", {{"user_id", "secret-user"}});
    const auto lines = Lines(folder.path() / AnalyticsRecorder::kFileName);
    ASSERT_EQ(lines.size(), 4u);
    // Parameters are written as a list of pairs, which keeps their order; the integer 3 stands
    // without quotes.
    EXPECT_NE(lines[0].find(R"("kind":"event","name":"a","params":[["user_id","secret-user"],["n",3]])"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("kind":"user_id")"), std::string::npos);
    EXPECT_NE(lines[2].find(R"("kind":"user_property","key":"LANG","value":"English")"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("kind":"af_event","name":"af_first_open")"), std::string::npos);
}

TEST(AnalyticsRecorder, WithoutConsentAtMost256WaitAndNoneAreWritten) {
    engine::testing::TestFolder folder;
    AnalyticsRecorder recorder(folder.path(), [] { return false; });
    // 300 events meet a limit of 256, so 44 are not kept, and the waiting list cannot grow without
    // end.
    for (int i = 0; i < 300; ++i) recorder.LogEvent("e" + std::to_string(i), {});
    EXPECT_EQ(recorder.waitingCount(), AnalyticsRecorder::kMaxWaiting);
    EXPECT_TRUE(recorder.writtenLines().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / AnalyticsRecorder::kFileName));
}

TEST(AnalyticsRecorder, StartUpEventsWaitForPolicyAgree) {
    engine::testing::TestFolder folder;
    ServicesFixture f;
    auto recorder = std::make_shared<AnalyticsRecorder>(folder.path(), [] { return HelperManager::Instance().HasConsent(); });
    // Replaced before StartHelper, so that the start-up events go to this recorder.
    ServiceEnvironment::Current().sink = recorder;
    KV_AppHelper& helper = f.StartHelper();
    f.RunStartUp(helper);
    HelperManager::Instance().LoadGameDataComplete();
    EXPECT_TRUE(recorder->writtenLines().empty());
    const size_t waiting = recorder->waitingCount();
    EXPECT_GE(waiting, 6u);
    HelperManager::Instance().PolicyAgree();
    // Everything that waited is written during PolicyAgree itself, with no further event needed to
    // set it off.
    EXPECT_EQ(recorder->writtenLines().size(), waiting);
    EXPECT_NE(recorder->writtenLines()[0].find("init_appHelper_complete"), std::string::npos);
}

}  // namespace
}  // namespace PJ::Helper::Test
