/*
 * Checks the service that fetches configuration tables and picture files through the request
 * queue, using a real loopback server and a temporary folder. Each frame moves the queue and then
 * the service, and the answer to a load or download arrives through a callback on a later frame.
 * The tests look at three things together: the callback's values and how often it ran, the
 * requests the server saw, and what is left on disk. Refused input has to leave no file behind,
 * and bad addresses must not reach the server.
 */
#include "services/remote_file_service_impl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/base/log.h"
#include "loopback_http_server.h"
#include "services/curl_http_transport.h"

namespace PJ::Helper::Test {
namespace {

namespace fs = std::filesystem;
using Route = LoopbackHttpServer::Route;

// The order of the members matters: `files_` is built from `queue_` and `dir_`, so both must be
// declared before it. The folder name joins the process id and the test name, which keeps tests
// running in parallel out of each other's files.
class RemoteFilesTest : public ::testing::Test {
protected:
    RemoteFilesTest()
        : dir_(fs::temp_directory_path() / ("spider_remote_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          files_(queue_, dir_ / "Images") {
        // Process ids are reused, so a folder left by an earlier run that broke off could carry
        // the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Images");
        queue_.SetTransport(transport_);
    }
    ~RemoteFilesTest() override { fs::remove_all(dir_); }

    // Frames until `done`, bounded; the queue and the service move once per frame.
    bool Frames(const std::function<bool()>& done, int limit = 3000) {
        // 3000 frames of 1/60 s are 50 s of frame time, enough for one request to run into its 30
        // s time-out and still be answered.
        for (int i = 0; i < limit; ++i) {
            queue_.MoveFrame(1.0 / 60.0);
            files_.MoveFrame();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return false;
    }
    std::string Local(const std::string& name) const { return "file://" + (dir_ / "Images" / name).string(); }
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    engine::ScopedLogCapture logs_;
    LoopbackHttpServer server_;
    fs::path dir_;
    std::shared_ptr<CurlHttpTransport> transport_ = std::make_shared<CurlHttpTransport>();
    NetRequestQueue queue_;
    RemoteFileServiceImpl files_;
};

TEST_F(RemoteFilesTest, ConfigurationIsOffUntilABaseAddressAndAnswersOnceOnALaterFrame) {
    int answers = 0;
    std::optional<std::pair<bool, std::string>> answer;
    // Shared by all the cases below, so `answers` has to be set back to 0 before each load.
    auto into = [&](bool ok, std::string text) {
        ++answers;
        answer = {ok, std::move(text)};
    };
    files_.LoadConfigCloud("config_3", into);
    files_.MoveFrame();
    EXPECT_EQ(answers, 0);  // never inside the frame of the request
    ASSERT_TRUE(Frames([&] { return answers > 0; }));
    EXPECT_EQ(*answer, (std::pair<bool, std::string>{false, ""}));
    EXPECT_EQ(server_.requests().size(), 0u);

    files_.SetConfigBaseUrl(server_.Url("/"));
    Route doc;
    doc.body = R"({"Version":2})";
    server_.SetRoute("/Live/config/config_3", doc);
    Route missing;
    missing.status = 404;
    server_.SetRoute("/Live/config/config_4", missing);
    Route big;
    // One byte over the limit, the smallest size that must be refused.
    big.oversized = RemoteFileServiceImpl::kMaxConfigBytes + 1;
    server_.SetRoute("/Live/config/config_5", big);
    Route garbage;
    garbage.body = "not json at all";
    server_.SetRoute("/Live/config/config_6", garbage);
    Route accepted;
    // A success status with a good body, yet refused: only 200 counts for a table.
    accepted.status = 202;
    accepted.body = R"({"Version":9})";
    server_.SetRoute("/Live/config/config_7", accepted);
    struct Case {
        const char* table;
        bool ok;
        std::string text;
    };
    // The text of "config_6" comes back untouched, so the service does not check that a table is
    // JSON. Each failure gives the same pair, false and an empty text, whatever its cause.
    for (const Case& c : {Case{"config_3", true, R"({"Version":2})"}, {"config_4", false, ""}, {"config_5", false, ""},
                          {"config_6", true, "not json at all"}, {"config_7", false, ""}, {"../secret", false, ""}}) {
        answers = 0;
        files_.LoadConfigCloud(c.table, into);
        ASSERT_TRUE(Frames([&] { return answers > 0; })) << c.table;
        // Five more frames give a wrong second answer the chance to arrive before the count is
        // checked.
        Frames([] { return false; }, 5);
        EXPECT_EQ(answers, 1) << c.table;
        EXPECT_EQ(*answer, (std::pair<bool, std::string>{c.ok, c.text})) << c.table;
    }
}

TEST_F(RemoteFilesTest, DownloadsLandOnlyInsideThePictureFolder) {
    Route png;
    png.body = std::string("\x89PNG\r\n\x1a\n", 8) + "body";
    server_.SetRoute("/promo/a.png", png);
    Route missing;
    missing.status = 404;
    server_.SetRoute("/promo/gone.png", missing);
    // A copy of the good picture with only the status changed, so nothing else can explain the
    // refusal.
    Route partial = png;
    partial.status = 206;
    server_.SetRoute("/promo/partial.png", partial);
    Route big;
    big.oversized = RemoteFileServiceImpl::kMaxFileBytes + 1;
    server_.SetRoute("/promo/big.png", big);
    fs::create_directories(dir_ / "outside");
    // The link's target does not exist. Writing through the link would create "victim" outside the
    // picture folder, which is checked for at the end.
    fs::create_symlink(dir_ / "outside" / "victim", dir_ / "Images" / "link.png");

    struct Case {
        std::string remote;
        std::string local;
        bool ok;
    };
    const Case cases[] = {
        {server_.Url("/promo/a.png"), Local("a.png"), true},
        {server_.Url("/promo/a.png"), Local("link.png"), true},  // the link is replaced, not followed
        {server_.Url("/promo/gone.png"), Local("gone.png"), false},
        {server_.Url("/promo/partial.png"), Local("partial.png"), false},  // a status other than 200
        {server_.Url("/promo/big.png"), Local("big.png"), false},
        {"ftp://127.0.0.1/a.png", Local("ftp.png"), false},
        {"file:///etc/passwd", Local("passwd"), false},
        {server_.Url("/promo/a.png"), "file://" + (dir_ / "outside" / "a.png").string(), false},
        {server_.Url("/promo/a.png"), "file://" + (dir_ / "Images" / ".." / "up.png").string(), false},
        {server_.Url("/promo/a.png"), (dir_ / "Images" / "plain.png").string(), false},
        {server_.Url("/promo/a.png"), "file://" + (dir_ / "Images" / "sub" / "a.png").string(), false},
    };
    for (const Case& c : cases) {
        int answers = 0;
        // Starts as the opposite of the expected result, so the comparison passes only if the
        // callback really wrote it.
        bool ok = !c.ok;
        const size_t before = server_.requests().size();
        files_.FileDownload(c.remote, c.local, [&](bool success) {
            ++answers;
            ok = success;
        });
        ASSERT_TRUE(Frames([&] { return answers > 0; })) << c.local;
        Frames([] { return false; }, 5);
        EXPECT_EQ(answers, 1) << c.local;
        EXPECT_EQ(ok, c.ok) << c.remote << " -> " << c.local;
        // `rfind` with position 0 is a test for the prefix. An empty `LocalTarget` means the local
        // address was refused, and then the server's count must not have moved.
        if (c.remote.rfind("http", 0) != 0 || files_.LocalTarget(c.local).empty()) {
            EXPECT_EQ(server_.requests().size(), before) << c.local;  // refused without a request
        }
    }
    EXPECT_EQ(Read(dir_ / "Images" / "a.png"), png.body);
    EXPECT_FALSE(fs::exists(dir_ / "outside" / "victim"));
    EXPECT_FALSE(fs::is_symlink(dir_ / "Images" / "link.png"));
    // Walks the whole folder after all cases: each file must lie directly in "Images", and no
    // partial file with the ".download-" prefix may remain, not even from the downloads that
    // failed.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        if (entry.is_directory()) continue;
        EXPECT_EQ(entry.path().parent_path(), dir_ / "Images") << entry.path();
        EXPECT_EQ(entry.path().filename().string().rfind(".download-", 0), std::string::npos) << entry.path();
    }
}

TEST_F(RemoteFilesTest, AHangingServerIsAnsweredOnceByTheTimeOutForAFileAndATable) {
    Route hang;
    hang.hang = true;
    server_.SetRoute("/promo/slow.png", hang);
    int answers = 0;
    // Both results start as successes, so the failures expected below can only come from the
    // callbacks.
    bool ok = true;
    files_.FileDownload(server_.Url("/promo/slow.png"), Local("slow.png"), [&](bool success) {
        ++answers;
        ok = success;
    });
    files_.SetConfigBaseUrl(server_.Url("/"));
    server_.SetRoute("/Live/config/config_1", hang);
    int config_answers = 0;
    std::pair<bool, std::string> config{true, "unset"};
    files_.LoadConfigCloud("config_1", [&](bool success, std::string text) {
        ++config_answers;
        config = {success, std::move(text)};
    });
    // 30 s of frame time at 60 frames a second each, one request after the other.
    ASSERT_TRUE(Frames([&] { return answers > 0; }, 60 * 31));
    ASSERT_TRUE(Frames([&] { return config_answers > 0; }, 60 * 31));
    // Lets the server respond after both requests have been given up; a late response must not
    // cause a second answer or write the file.
    server_.Release();
    Frames([] { return false; }, 10);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(fs::exists(dir_ / "Images" / "slow.png"));
    EXPECT_EQ(config_answers, 1);
    EXPECT_EQ(config, (std::pair<bool, std::string>{false, ""}));
}

}  // namespace
}  // namespace PJ::Helper::Test
