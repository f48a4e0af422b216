/*
 * Runs the cross-promotion list from the server's JSON answer to the store link that a click
 * opens. The fixture serves a list and its pictures from a loopback server, starts a helper with
 * its own data folder, and steps frames until loading is over. The tests then look at the helper's
 * lists, the cached files, the stored dates and the server's request counts. They also cover a
 * list replaced halfway through loading, bad items, and repeated server errors.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "../engine/test_folder.h"
#include "engine/canvas.h"
#include "engine/framebuffer.h"
#include "engine/rect_transform.h"
#include "engine/texture.h"
#include "engine/url_opener.h"
#include "loopback_http_server.h"
#include "services/kv_image.h"
#include "services_fixture.h"

namespace PJ::Helper::Test {
namespace {

// SavePng writes to a path, so the picture goes through a temporary folder and is read back as
// bytes for the server to send.
std::string PngBytes(int w, int h) {
    engine::testing::TestFolder folder;
    engine::Framebuffer fb(w, h);
    fb.Clear(engine::Color{0.2f, 0.4f, 0.8f, 1});
    EXPECT_TRUE(engine::SavePng(fb, folder / "p.png"));
    std::ifstream in(folder / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An app id may be a number or numeric text, and an item without a usable one is dropped. A bad
// date does not drop the item but becomes MinValue, while a fraction and "Z" after the seconds are
// ignored. Of the five entries, 12 and 13 remain.
TEST(MoreGameList, ReadsItemsAndSkipsBadOnes) {
    const auto answer = nlohmann::json::parse(R"({"content_list":[
        {"app_id":"12","material_id":3,"material_link":"http://x/a.png","link_url_aos":"market://details?id=a",
         "update_date":"2024-05-01T10:00:00.123Z"},
        {"app_id":"abc"}, 7, {"material_id":1},
        {"app_id":13,"update_date":"garbage"}]})");
    const auto list = MoreGameData::ReadList(answer);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].app_id, 12);
    EXPECT_EQ(list[0].material_id, 3);
    EXPECT_EQ(list[0].update_date, (Client::Info::DateTime{2024, 5, 1, 10, 0, 0}));
    EXPECT_EQ(list[1].app_id, 13);
    EXPECT_EQ(list[1].update_date, Client::Info::DateTime::MinValue());
    for (const char* bad : {R"({"content_list":[]})", R"({"content_list":{}})", "[]", "null", R"({"x":1})"}) {
        EXPECT_TRUE(MoreGameData::ReadList(nlohmann::json::parse(bad)).empty()) << bad;
    }
    nlohmann::json many = {{"content_list", nlohmann::json::array()}};
    for (int i = 0; i < 80; ++i) many["content_list"].push_back({{"app_id", i}});
    // However long the answer is, the list is cut at kMaxItems.
    EXPECT_EQ(MoreGameData::ReadList(many).size(), MoreGameData::kMaxItems);
}

// Gives each test a server, a recording opener, an active scene with a canvas, and a started
// helper aimed at that server. The platform is a constructor argument so that a derived fixture
// can vary it.
class MoreGame : public ::testing::Test {
protected:
    explicit MoreGame(engine::PlatformKind kind = engine::PlatformKind::Android) : f_(kind) {
        ServiceEnvironment::Current().data_folder = folder_.path();
        engine::UrlOpener::SetCurrent(&opener_);
        // The canvas the popup shows on.
        engine::World& world = f_.harness().world();
        world.SetActiveScene(&world.CreateScene("Game"));
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        helper_ = &f_.StartHelper();
        helper_->MutableSettings().url_moregame = server_.Url("/:more_Web/index");
        // Replaces the pick with the last picture, which makes the shown game predictable: with
        // one picture the index is 0.
        helper_->SetMoreGamePick([](int count) { return count - 1; });
    }
    // The global opener is a member about to be destroyed, so the pointer is cleared first.
    ~MoreGame() override { engine::UrlOpener::SetCurrent(nullptr); }

    // The path must match the one given to `url_moregame` in the constructor.
    void ServeList(const std::string& body) {
        LoopbackHttpServer::Route list;
        list.body = body;
        server_.SetRoute("/:more_Web/index", list);
    }
    void ServeImage(const std::string& path, std::string body) {
        LoopbackHttpServer::Route image;
        image.body = std::move(body);
        server_.SetRoute(path, image);
    }
    // Both store links carry the app id, so an opened address tells which game and which
    // platform's link was chosen.
    std::string Item(int app_id, const std::string& image_path, const std::string& date = "2024-05-01 10:00:00") {
        return R"({"app_id":")" + std::to_string(app_id) + R"(","material_link":")" + server_.Url(image_path) +
               R"(","link_url_aos":"market://details?id=)" + std::to_string(app_id) +
               R"(","link_url_ios":"https://apps.example/)" + std::to_string(app_id) + R"(","update_date":")" + date +
               R"("})";
    }
    // Loading counts as done once the list has items and nothing is in flight, even if no picture
    // could be used. An empty list therefore runs to the limit and returns false.
    bool Load(int limit = 2000) {
        helper_->Init_MoreGame(680);
        for (int i = 0; i < limit; ++i) {
            f_.harness().Step();
            if (!helper_->List_MoreGame().empty() && !helper_->isLoadingMoreGame()) return true;
            // The server answers in real time on its own threads, so the frames have to be slowed
            // down for it. The default 2000 rounds allow at least one second.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    engine::testing::TestFolder folder_;
    LoopbackHttpServer server_;
    engine::RecordingUrlOpener opener_;
    // Declared after the folder, server and opener so that it is destroyed before them, while what
    // the helper uses still exists.
    ServicesFixture f_;
    KV_AppHelper* helper_ = nullptr;
};

TEST_F(MoreGame, PicturesAreFetchedCachedAndComeFromTheCacheNextTime) {
    const std::string png = PngBytes(34, 17);
    ServeImage("/a.png", png);
    ServeImage("/b.png", png);
    ServeList(R"({"content_list":[)" + Item(1, "/a.png") + "," + Item(2, "/b.png") + "]}");
    ASSERT_TRUE(Load());
    ASSERT_EQ(helper_->List_ImageMoreGame().size(), 2u);
    EXPECT_EQ(helper_->List_ImageMoreGame()[0].sprite->width(), 34);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "MC_1.bytes"));
    // The update date is kept under the same name as the cached file. A later load compares it
    // with the list's date to decide whether the file still holds.
    EXPECT_EQ(f_.prefs().GetString("MC_1"), "2024-05-01T10:00:00");
    const auto list_query = server_.requests()[0].query;
    EXPECT_EQ(list_query, "app_id=&locale=GO&adset_type=MC");

    // Again: no picture is fetched.
    ASSERT_TRUE(Load());
    EXPECT_EQ(helper_->List_ImageMoreGame().size(), 2u);
    EXPECT_EQ(server_.requestCount("/a.png"), 1);
    EXPECT_EQ(server_.requestCount("/b.png"), 1);

    // A changed date fetches that one again; a corrupt cache file too.
    std::ofstream(folder_ / "MC_2.bytes", std::ios::trunc) << "KVIMG1 broken";
    // Item 1 changes only its date and item 2 only its file, so each cause of a new fetch is
    // tested alone and both counts go from 1 to 2.
    ServeList(R"({"content_list":[)" + Item(1, "/a.png", "2024-06-01 00:00:00") + "," + Item(2, "/b.png") + "]}");
    ASSERT_TRUE(Load());
    EXPECT_EQ(helper_->List_ImageMoreGame().size(), 2u);
    EXPECT_EQ(server_.requestCount("/a.png"), 2);
    EXPECT_EQ(server_.requestCount("/b.png"), 2);
    // The stored date follows the new picture; otherwise the next load would fetch it again.
    EXPECT_EQ(f_.prefs().GetString("MC_1"), "2024-06-01T00:00:00");
}

TEST_F(MoreGame, ShowClickAndCloseByPlatform) {
    helper_->ClickOpen_MoreGame();  // before any show: nothing
    EXPECT_TRUE(opener_.opened().empty());
    ServeImage("/a.png", PngBytes(8, 4));
    ServeList(R"({"content_list":[)" + Item(5, "/a.png") + "]}");
    ASSERT_TRUE(Load());
    helper_->ShowPopup_MoreGame();
    EXPECT_TRUE(helper_->isShowMoreGame());
    EXPECT_EQ(helper_->nowIndex_showMoreGame(), 0);
    helper_->ClickOpen_MoreGame();
    ASSERT_EQ(opener_.opened().size(), 1u);
    EXPECT_EQ(opener_.opened()[0], "market://details?id=5");
    EXPECT_TRUE(helper_->isShowMoreGame());  // the popup stays
    helper_->Close_MoreGame();
    EXPECT_FALSE(helper_->isShowMoreGame());
    // Re-init while showing: the old index is gone.
    helper_->Init_MoreGame(680);
    helper_->ClickOpen_MoreGame();
    EXPECT_EQ(opener_.opened().size(), 1u);
}

// A new list while the pictures of the old one are still loading: the old routine stops, its
// picture never joins the new list, and a click opens the new list's game.
TEST_F(MoreGame, AReInitWhileLoadingDropsTheOldListsPictures) {
    LoopbackHttpServer::Route hang;
    // Keeps the first picture in flight for as long as the test needs it.
    hang.hang = true;
    server_.SetRoute("/old.png", hang);
    ServeList(R"({"content_list":[)" + Item(1, "/old.png") + "]}");
    helper_->Init_MoreGame(680);
    // Steps until the server has really received the picture request, so the second Init_MoreGame
    // interrupts a running load and not one that has yet to begin.
    for (int i = 0; i < 400 && server_.requestCount("/old.png") == 0; ++i) {
        f_.harness().Step();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(helper_->isLoadingMoreGame());
    ServeImage("/new.png", PngBytes(8, 4));
    ServeList(R"({"content_list":[)" + Item(2, "/new.png") + "]}");
    ASSERT_TRUE(Load());
    server_.Release();
    // Extra frames after the release give a late answer for the old picture the chance to do
    // damage before the checks.
    f_.harness().Step(5);
    ASSERT_EQ(helper_->List_ImageMoreGame().size(), 1u);
    // `idx_info` is the picture's place in the item list, and 0 is the new list's only item.
    EXPECT_EQ(helper_->List_ImageMoreGame()[0].idx_info, 0);
    helper_->ShowPopup_MoreGame();
    helper_->ClickOpen_MoreGame();
    EXPECT_EQ(opener_.opened(), std::vector<std::string>{"market://details?id=2"});
    EXPECT_FALSE(std::filesystem::exists(folder_ / "MC_1.bytes"));
}

struct LinkCase {
    engine::PlatformKind kind;
    const char* link;
};

// MoreGame is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MoreGameLink : public MoreGame, public ::testing::WithParamInterface<LinkCase> {
protected:
    MoreGameLink() : MoreGame(GetParam().kind) {}
};

// The iPhone opens the iOS store page; Android and every other platform the Android one.
TEST_P(MoreGameLink, TheStoreLinkFollowsThePlatform) {
    ServeImage("/a.png", PngBytes(8, 4));
    ServeList(R"({"content_list":[)" + Item(5, "/a.png") + "]}");
    ASSERT_TRUE(Load());
    helper_->ShowPopup_MoreGame();
    helper_->ClickOpen_MoreGame();
    EXPECT_EQ(opener_.opened(), std::vector<std::string>{GetParam().link});
}

INSTANTIATE_TEST_SUITE_P(Platforms, MoreGameLink,
                         ::testing::Values(LinkCase{engine::PlatformKind::Android, "market://details?id=5"},
                                           LinkCase{engine::PlatformKind::IOS, "https://apps.example/5"},
                                           LinkCase{engine::PlatformKind::Other, "market://details?id=5"}),
                         [](const auto& info) { return std::string(engine::PlatformKindName(info.param.kind)); });

// Each item fails in its own way: 7 links to a local file that really exists, 8 answers with 5 MiB
// of filler, 9 is text and 10 gets a 404. They stay in the list, which makes four, but give no
// picture and no cache file. "abc" does not even reach the list.
TEST_F(MoreGame, BadItemsAreSkippedAndNothingOutsideIsReadOrOpened) {
    folder_.Write("secret.png", PngBytes(2, 2));
    LoopbackHttpServer::Route huge;
    huge.oversized = 5u << 20;
    server_.SetRoute("/huge.png", huge);
    ServeImage("/text.png", "not a picture");
    const std::string file_url = "file://" + (folder_ / "secret.png").string();
    ServeList(R"({"content_list":[{"app_id":"7","material_link":")" + file_url +
              R"(","link_url_aos":"javascript:x","update_date":"garbage"},)" + Item(8, "/huge.png") + "," +
              Item(9, "/text.png") + "," + Item(10, "/missing.png") + R"(,{"app_id":"abc"}]})");
    ASSERT_TRUE(Load());
    EXPECT_EQ(helper_->List_MoreGame().size(), 4u);
    EXPECT_TRUE(helper_->List_ImageMoreGame().empty());
    for (const char* name : {"MC_7.bytes", "MC_8.bytes", "MC_9.bytes", "MC_10.bytes"}) {
        EXPECT_FALSE(std::filesystem::exists(folder_ / name)) << name;
    }
    // With no picture to show the popup stays hidden, and a click has no shown item to open.
    helper_->ShowPopup_MoreGame();
    EXPECT_FALSE(helper_->isShowMoreGame());
    helper_->ClickOpen_MoreGame();
    EXPECT_TRUE(opener_.opened().empty());
}

TEST_F(MoreGame, TenFailuresEmptyTheQueueAndAnswerWhatWasWaiting) {
    LoopbackHttpServer::Route broken;
    broken.status = 500;
    server_.SetRoute("/:more_Web/index", broken);
    helper_->Init_MoreGame(680);
    // Each failure waits 5 s before the queue goes on; a world-time request waits behind.
    for (int round = 0; round < 10; ++round) {
        // Ends as soon as the failure count moves past `round`. The first request was made before
        // the loop and rounds 0 to 8 each add one, making ten failures in all.
        for (int i = 0; i < 200 && helper_->Cnt_RetryMoreGameRequest() == round; ++i) {
            f_.harness().Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        if (round < 9) helper_->Init_MoreGame(680);
    }
    EXPECT_EQ(helper_->Cnt_RetryMoreGameRequest(), 10);
    LoopbackHttpServer::Route hang;
    // If this request were ever sent it would hang, so an answer can only come from the queue
    // being emptied. The request count of 0 at the end confirms that.
    hang.hang = true;
    server_.SetRoute("/never", hang);
    std::vector<std::string> waiting;
    // This eleventh request fails too, and the one queued after it is waiting when that happens.
    helper_->Init_MoreGame(680);
    helper_->NetRequestUrl(server_.Url("/never"), std::nullopt, [&](bool ok, const nlohmann::json& r) {
        waiting.push_back(std::string(ok ? "ok " : "failed ") + r.dump());
    });
    for (int i = 0; i < 400 && waiting.empty(); ++i) {
        f_.harness().Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // The request behind the eleventh failure is dropped, and answered rather than lost.
    ASSERT_EQ(waiting.size(), 1u);
    // dump() writes a JSON string with its quotes, which is why they appear in the expected text.
    EXPECT_EQ(waiting[0], "failed \"NETWORK_CANCELLED\"");
    EXPECT_EQ(server_.requestCount("/never"), 0);
}

}  // namespace
}  // namespace PJ::Helper::Test
