#include "tests/app/game_flow_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "core/info/save_slot_manager.h"
#include "core/info/user_info.h"
#include "engine/base/log.h"
#include "engine/framebuffer.h"
#include "records/game_manager.h"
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

// A document of five entries from the server, applied to the record as the title step would: good,
// corrupt, oversized, missing and unsafe pictures. Each picture is asked for once, only the good ones
// land, only inside Images; the list shows the one complete entry, and a relaunch loads it from the
// cache, fetching again only the picture deleted since.
TEST_F(RemoteFilesInTheProgram, PicturesOfADocumentLandOnlyInTheCacheAndAreLoadedFromItAfterARelaunch) {
    SetConfigAddress(server_.Url("/"));
    BootToTitle();
    engine::Framebuffer canvas(8, 6);
    canvas.Clear(engine::Color{0.2f, 0.6f, 0.9f, 1.f});
    ASSERT_TRUE(engine::SavePng(canvas, dir_ / "scratch.png"));
    std::ifstream png_in(dir_ / "scratch.png", std::ios::binary);
    Route good;
    good.body = std::string(std::istreambuf_iterator<char>(png_in), {});
    fs::remove(dir_ / "scratch.png");
    Route corrupt;
    corrupt.body = std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture";
    Route oversized;
    oversized.oversized = PJ::Helper::RemoteFileServiceImpl::kMaxFileBytes + 1;
    for (const char* name : {"/p/a.png", "/p/a_icon.png", "/p/a_inter.png", "/p/b.png", "/p/d.png", "/p/%2e%2e"})
        server_.SetRoute(name, good);
    server_.SetRoute("/p/b_icon.png", corrupt);
    server_.SetRoute("/p/c.png", oversized);
    server_.SetRoute("/p/c_icon.png", good);
    // "/p/d_icon.png" has no route: a 404.

    const std::string p = server_.Url("/p/");
    auto entry = [](const std::string& main, const std::string& icon, const std::string& inter, const char* title) {
        return nlohmann::json{{"MainImageUrl", main},       {"IconImageUrl", icon}, {"InterImageUrl", inter},
                              {"GameTitle", title},         {"AndroidMarkgetUrl", std::string("market://details?id=") + title}};
    };
    const nlohmann::json list = nlohmann::json::array(
        {entry(p + "a.png", p + "a_icon.png", p + "a_inter.png", "a"), entry(p + "b.png", p + "b_icon.png", "", "b"),
         entry(p + "c.png", p + "c_icon.png", "", "c"), entry(p + "d.png", p + "d_icon.png", "", "d"),
         entry("file:///etc/passwd", "ftp://127.0.0.1/e.png", p + "%2e%2e", "e")});
    nlohmann::json doc = nlohmann::json::object();
    doc["Version"] = 1;
    doc["AppList"] = {{"Showable", 1}, {"List", list}};
    Route config;
    config.body = doc.dump();
    server_.SetRoute("/Live/config/" + ConfigTable(), config);
    Answer table;
    LoadConfig(table);
    ASSERT_TRUE(FramesUntil([&] { return table.count > 0; }));
    ASSERT_TRUE(table.ok);
    ASSERT_TRUE(Record()->LoadFromRemoteConfigData(table.text));

    auto& games = Record()->otherGames();
    ASSERT_EQ(games.GetCountOfOtherGameInfo(), 5);
    auto flags = [&](int index) {
        const auto* g = games.GetOtherGameInfoByIndex(index);
        return std::array<bool, 3>{g->isSuccessDownloadMainImage(), g->isSuccessDownloadIconImage(),
                                   g->isSuccessDownloadInterImage()};
    };
    auto picture_requests = [&] {
        std::multiset<std::string> paths;
        for (const auto& r : server_.requests())
            if (r.path.rfind("/p/", 0) == 0) paths.insert(r.path);
        return paths;
    };
    // The file: and ftp: addresses are never asked for.
    const std::multiset<std::string> asked{"/p/a.png", "/p/a_icon.png", "/p/a_inter.png", "/p/b.png",
                                           "/p/b_icon.png", "/p/c.png", "/p/c_icon.png", "/p/d.png",
                                           "/p/d_icon.png", "/p/%2e%2e"};
    ASSERT_TRUE(FramesUntil([&] { return picture_requests().size() >= asked.size() && flags(0)[2] && flags(4)[2]; }, 900));
    Step(30);
    EXPECT_EQ(picture_requests(), asked);
    EXPECT_EQ(flags(0), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(flags(1), (std::array<bool, 3>{true, true, false}));  // the corrupt file is stored, not shown
    EXPECT_EQ(flags(2), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(flags(3), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(flags(4), (std::array<bool, 3>{false, false, true}));
    EXPECT_FALSE(games.isShowable());
    games.LoadImage();
    EXPECT_TRUE(games.isShowable());
    EXPECT_EQ(games.GetCountOfVisiable(), 1);
    EXPECT_TRUE(games.GetOtherGameInfoByIndex(0)->isVisable());
    EXPECT_EQ(games.GetOtherGameInfoByIndex(1)->iconImageTexture(), nullptr);

    // Downloads wrote only these files, all directly inside Images.
    std::set<std::string> cached;
    for (const auto& file : fs::recursive_directory_iterator(dir_)) {
        if (file.is_directory()) continue;
        const std::string name = file.path().filename().string();
        if (file.path().parent_path() == dir_ / "Images") {
            cached.insert(name.size() == 17 && name[0] == 'x' ? "x<hash>" : name);
        } else {
            EXPECT_EQ(name.find(".png"), std::string::npos) << file.path();
            EXPECT_EQ(name.rfind(".download-", 0), std::string::npos) << file.path();
        }
    }
    EXPECT_EQ(cached, (std::set<std::string>{"a.png", "a_icon.png", "a_inter.png", "b.png", "b_icon.png", "c_icon.png",
                                             "d.png", "x<hash>"}));

    // Saved, then a cached picture deleted and the program started again on the same data.
    ASSERT_TRUE(Halvane::Common::GameManager::Save());
    Stop();
    fs::remove(dir_ / "Images" / "a_icon.png");
    const size_t before = server_.requests().size();
    BootToTitle();
    auto& again = Record()->otherGames();
    ASSERT_EQ(again.GetCountOfOtherGameInfo(), 5);
    again.LoadImage();
    EXPECT_FALSE(again.isShowable());  // its icon is gone
    EXPECT_NE(again.GetOtherGameInfoByIndex(0)->mainImageTexture(), nullptr);  // read from the cache
    again.DownloadImage();
    ASSERT_TRUE(FramesUntil([&] { return again.GetOtherGameInfoByIndex(0)->isSuccessDownloadIconImage(); }));
    Step(30);
    again.LoadImage();
    EXPECT_TRUE(again.isShowable());
    // Asked again: the deleted icon and the pictures that never arrived; nothing that was cached.
    std::multiset<std::string> refetched;
    const auto all = server_.requests();
    for (size_t i = before; i < all.size(); ++i) refetched.insert(all[i].path);
    EXPECT_EQ(refetched, (std::multiset<std::string>{"/p/a_icon.png", "/p/c.png", "/p/d_icon.png"}));
}

}  // namespace
}  // namespace app::testing
