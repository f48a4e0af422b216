#include "tests/app/game_flow_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/info/save_slot_manager.h"
#include "core/info/user_info.h"
#include "engine/base/log.h"
#include "records/picture_cache.h"
#include "records/remote_config_info_manager.h"
#include "services/helper_manager.h"
#include "services/kv_app_helper.h"
#include "tests/services/loopback_http_server.h"

namespace app::testing {
namespace {

namespace fs = std::filesystem;
using PJ::Helper::HelperManager;
using PJ::Helper::Test::LoopbackHttpServer;
using Route = LoopbackHttpServer::Route;
using RemoteConfig = Client::Info::User::RemoteConfigInfoManagerImpl;

// One answer of a request, and the frame it came in.
struct Answer {
    int count = 0;
    bool ok = false;
    std::string text;
    uint64_t frame = 0;
};

// The program's configuration tables and file downloads: the app helper's remote file service over
// its HTTP queue, against a server on 127.0.0.1.
class RemoteFilesInTheProgram : public GameFlow {
protected:
    // The data folder's settings override, as a developer would set the configuration address.
    void SetConfigAddress(const std::string& address) {
        std::ofstream(dir_ / "KV_AppHelper_Settings.local.json")
            << nlohmann::json{{"services", {{"url_config", address}}}}.dump();
    }
    void BootToTitle() {
        Boot();
        ASSERT_TRUE(StepUntilLine("Title terms shown", 200));
        ASSERT_NE(PJ::Helper::KV_AppHelper::instance(), nullptr);
    }
    // Frames, with a little real time for the server's threads, until `done`; bounded.
    template <class F>
    bool FramesUntil(F done, int max_frames = 600) {
        return StepUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return done();
            },
            max_frames);
    }
    std::string ConfigTable() const { return "config_" + std::to_string(HelperManager::Instance().GroupID()); }
    uint64_t Now() const { return program_->engine().currentFrame(); }
    void LoadConfig(Answer& answer) {
        HelperManager::Instance().LoadConfigCloud(ConfigTable(), [this, &answer](bool ok, std::string text) {
            ++answer.count;
            answer.ok = ok;
            answer.text = std::move(text);
            answer.frame = Now();
        });
    }
    static RemoteConfig* Record() { return dynamic_cast<RemoteConfig*>(Client::Info::UserInfo<Client::Info::User::RemoteConfigInfoManager>::instance()); }
    static std::string SavedRecordText() {
        const RemoteConfig* record = Record();
        return record ? record->SaveToJsonData()->dump() : std::string();
    }

    LoopbackHttpServer server_;
};

TEST_F(RemoteFilesInTheProgram, WithoutAConfigurationAddressNothingIsFetched) {
    BootToTitle();
    Answer answer;
    LoadConfig(answer);
    const uint64_t asked = Now();
    ASSERT_TRUE(FramesUntil([&] { return answer.count > 0; }, 10));
    Step(5);
    EXPECT_EQ(answer.count, 1);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.text, "");
    EXPECT_GT(answer.frame, asked);
    EXPECT_TRUE(server_.requests().empty());
}

// With an address set, the table and a picture arrive through the frames, once each. The game applies
// no document; one handed to the record as the title step would shows the fallback of a broken one.
TEST_F(RemoteFilesInTheProgram, TheTableAndAFileArriveOnLaterFramesOnceAndNoDocumentIsApplied) {
    SetConfigAddress(server_.Url("/remote"));  // the final "/" is added
    BootToTitle();
    const std::string fresh = SavedRecordText();
    ASSERT_FALSE(fresh.empty());

    Route doc;
    doc.body = R"({"Version":4,"UID":"ab-7","Leaderboard":0,"AdList":{"Showable":0}})";
    server_.SetRoute("/remote/Live/config/" + ConfigTable(), doc);
    Route picture;
    picture.body = std::string("\x89PNG\r\n\x1a\n", 8) + "bytes";
    server_.SetRoute("/promo/a.png", picture);

    Answer table;
    LoadConfig(table);
    ASSERT_TRUE(Client::Info::User::PictureCache::EnsureFolder());
    Answer file;
    HelperManager::Instance().FileDownload(server_.Url("/promo/a.png"),
                                           "file://" + (dir_ / "Images" / "a.png").string(), [&](bool ok) {
                                               ++file.count;
                                               file.ok = ok;
                                               file.frame = Now();
                                           });
    const uint64_t asked = Now();
    ASSERT_TRUE(FramesUntil([&] { return table.count > 0 && file.count > 0; }));
    Step(10);
    EXPECT_EQ(table.count, 1);
    EXPECT_TRUE(table.ok);
    EXPECT_EQ(table.text, doc.body);
    EXPECT_GT(table.frame, asked);
    EXPECT_EQ(file.count, 1);
    EXPECT_TRUE(file.ok);
    EXPECT_GT(file.frame, asked);
    std::ifstream in(dir_ / "Images" / "a.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), picture.body);
    ASSERT_EQ(server_.requests().size(), 2u);

    // Nothing in the game applies what came.
    EXPECT_EQ(SavedRecordText(), fresh);
    EXPECT_EQ(Record()->uid(), "");

    // A broken document, fetched the same way, is refused by the record with one error line.
    Route broken;
    broken.body = R"({"Version":9,"UID":"x","AdList":)";
    server_.SetRoute("/remote/Live/config/" + ConfigTable(), broken);
    Answer again;
    LoadConfig(again);
    ASSERT_TRUE(FramesUntil([&] { return again.count > 0; }));
    ASSERT_TRUE(again.ok);
    engine::ScopedLogCapture logs;
    EXPECT_FALSE(Record()->LoadFromRemoteConfigData(again.text));
    EXPECT_EQ(logs.sink().Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(SavedRecordText(), fresh);
}

}  // namespace
}  // namespace app::testing
