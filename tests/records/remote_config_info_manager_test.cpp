/*
 * Feeds remote configuration documents to the player records and checks what is taken over, what
 * is refused and what survives a save and reload. A document goes in as text, a newer version
 * replaces settings and lists, and the pictures it names are requested from a scripted download
 * service. Those requests are answered when a test calls Pump, and LoadImage then turns the cached
 * files into textures, so a list can be shown only after both steps. Further tests cover the
 * cache's file names, the list's ids and the opening of store links.
 */
#include "records/remote_config_info_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/base/remote_file_service.h"
#include "engine/framebuffer.h"
#include "engine/texture.h"
#include "engine/url_opener.h"
#include "records/picture_cache.h"
#include "tests/records/records_fixture.h"

namespace Client::Info::User {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the picture's bytes as they are. A file that can't be opened gives an empty
// string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Downloads answered on the next Pump with the body scripted per address (none: a failure, such as a 404).
class ScriptedFiles final : public Base::RemoteFileService {
public:
    // Makes itself the current download service for as long as it lives, so the code under test
    // reaches it without being handed a pointer.
    ScriptedFiles() { SetCurrent(this); }
    ~ScriptedFiles() override { SetCurrent(nullptr); }

    // Fails on the next Pump, as the tests hand their documents to the manager directly.
    void LoadConfigCloud(std::string, OnConfig done) override { pending_.push_back([done] { done(false, ""); }); }
    void FileDownload(std::string remote, std::string local, OnDownload done) override {
        // Noted at once and whatever the outcome, so a test can count requests before any has been
        // answered.
        requests.push_back(remote);
        // The strings are captured by copy because this runs later, from Pump. The body is looked
        // up only then, so a test may still change it after the request.
        pending_.push_back([this, remote, local, done] {
            auto it = bodies.find(remote);
            if (it == bodies.end() || local.rfind("file://", 0) != 0) return done(false);
            std::ofstream(local.substr(7), std::ios::binary) << it->second;
            done(true);
        });
    }
    void Pump() {
        // The list is taken out before the answers run. A download requested from inside an answer
        // then waits for the next Pump and can't disturb this loop.
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& answer : due) answer();
    }

    std::map<std::string, std::string> bodies;
    std::vector<std::string> requests;

private:
    std::vector<std::function<void()>> pending_;
};

// Goes through a file because the picture is saved to a path. The result is a real PNG of the
// given size, which the texture checks can recognise.
std::string PngBytes(int w, int h, const fs::path& scratch) {
    engine::Framebuffer picture(w, h);
    picture.Clear(engine::Color{0.2f, 0.6f, 0.9f, 1.f});
    EXPECT_TRUE(engine::SavePng(picture, scratch));
    return ReadFile(scratch);
}

class RemoteConfigTest : public Testing::RecordsFixture {
protected:
    // The process id and the test's name make the folder unique, so tests running side by side
    // don't delete each other's pictures.
    RemoteConfigTest()
        : dir_(fs::temp_directory_path() / ("spider_remote_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // Leftovers of an earlier run under the same name would look like cached pictures, so they
        // go first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        PictureCache::SetDataFolder(dir_);
        good_png_ = PngBytes(8, 6, dir_ / "scratch.png");
        // The scratch file lies outside Images and would make ExpectOnlyCacheFiles fail.
        fs::remove(dir_ / "scratch.png");
        users_.DefaultSetting();
    }
    ~RemoteConfigTest() override {
        // The cache is pointed away from the folder before the folder is deleted.
        PictureCache::SetDataFolder({});
        fs::remove_all(dir_);
    }

    RemoteConfigInfoManagerImpl& remote() {
        return *users_.GetUserInfoByUserInfoType<RemoteConfigInfoManagerImpl>(UserInfoType::RemoteConfig);
    }
    std::string Member() { return remote().SaveToJsonData()->dump(); }
    // Every file under the data folder lies directly inside Images.
    void ExpectOnlyCacheFiles() {
        // Images is the one directory allowed, so a picture written beside it or in a folder below
        // it is reported.
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            if (entry.is_directory()) {
                EXPECT_EQ(entry.path(), dir_ / "Images");
                continue;
            }
            EXPECT_EQ(entry.path().parent_path(), dir_ / "Images") << entry.path();
        }
    }

    // Two games with five picture addresses between them: Alpha has all three pictures, while
    // Beta's inter address is blank. The single ad rule differs from the defaults, so the
    // replacement can be seen.
    static constexpr const char* kV1 = R"({"Version":1,"UID":"ab-7","EndServices":2,"Leaderboard":0,
        "Reservation":"2030-01-02T03:04:05",
        "AdList":{"Showable":1,"List":[{"AdType":0,"AdViewType":"Deal","InterSecond":120,"InterProb":50}]},
        "AppList":{"Showable":1,"List":[
          {"MainImageUrl":"http://127.0.0.1:9/promo/a.png","IconImageUrl":"http://127.0.0.1:9/promo/a_icon.png",
           "InterImageUrl":"http://127.0.0.1:9/promo/a_inter.png","GameTitle":"Alpha","AndroidMarkgetUrl":"market://details?id=a",
           "AppleMarkgetUrl":"https://apps.example/a"},
          {"MainImageUrl":"http://127.0.0.1:9/promo/b.png","IconImageUrl":"http://127.0.0.1:9/promo/b_icon.png",
           "InterImageUrl":"","GameTitle":"Beta","AndroidMarkgetUrl":"market://details?id=b"}]}})";

    void ServeAll() {
        for (const char* name : {"a.png", "a_icon.png", "a_inter.png", "b.png", "b_icon.png"}) {
            files_.bodies[std::string("http://127.0.0.1:9/promo/") + name] = good_png_;
        }
    }

    fs::path dir_;
    std::string good_png_;
    ScriptedFiles files_;
};

TEST_F(RemoteConfigTest, FreshInstallMemberIsGoldenAndReloadsByteForByte) {
    const std::string text = users_.SaveToJsonText();
    const std::string member = Member();
    // A search from the end limited to position 0 matches only at the very start, so this compares
    // the beginning of the member without its full text.
    EXPECT_EQ(member.rfind(R"({"version":0,"uid":"","reservation":"2020-07-31T00:00:00","showable_readerboard":true,)"
              R"("other_game_info":{"id_count":0,"showable":false},"adv_control_info":{"showable":true,)", 0), 0u)
        << member;
    // The expected ending is 61 characters long. If its text changes, this number has to change
    // with it.
    EXPECT_EQ(member.substr(member.size() - 61), R"({"view_type":"MenuTire","interval_time":0,"view_prob":100}]}})");
    EXPECT_NE(member.find(R"("adv_control_list":[{"view_type":"NewGame","interval_time":15,"view_prob":80},)"), std::string::npos);
    EXPECT_EQ(remote().pacing().GetCountOfAdvControlInfo(), 14);
    // The global instances must be the very objects inside the remote configuration, or other code
    // would read different lists from the ones a document updates.
    EXPECT_EQ(AdvControlInfoManagerImpl::instance(), &remote().pacing());
    EXPECT_EQ(OtherGameInfoManagerImpl::instance(), &remote().otherGames());

    UserInfoManager reloaded;
    reloaded.Init();
    ASSERT_TRUE(reloaded.LoadFromJsonText(text));
    EXPECT_EQ(reloaded.SaveToJsonText(), text);

    // An empty member from earlier builds loads as the defaults, with the fourteen rules.
    UserInfoManager from_empty;
    from_empty.Init();
    auto doc = nlohmann::json::parse(text);
    // Parsing into plain json also sorts the document's keys, so this load must not depend on
    // their order either.
    doc["RemoteConfig"] = nlohmann::json::object();
    ASSERT_TRUE(from_empty.LoadFromJsonText(doc.dump()));
    EXPECT_EQ(from_empty.SaveToJsonText(), text);
}

TEST_F(RemoteConfigTest, NewerDocumentIsAppliedAndItsPicturesFetchedOnce) {
    ServeAll();
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(kV1));
    EXPECT_EQ(remote().uid(), "ab-7");
    EXPECT_EQ(remote().EndServices(), 2);
    EXPECT_EQ(remote().version(), 1);
    EXPECT_FALSE(remote().isVisibleLeaderboard());
    // The reservation in 2030 is still ahead of the fixture's clock in May 2024. The default lies
    // in 2020 and is already over.
    EXPECT_TRUE(remote().isVisiblePreReward());
    // The list from the document replaces the fourteen default rules instead of joining them.
    ASSERT_EQ(remote().pacing().GetCountOfAdvControlInfo(), 1);
    EXPECT_EQ(remote().pacing().GetAdvControlByAdvViewType(AdvViewType::Deal)->intervalTime(), 120);
    auto& games = remote().otherGames();
    ASSERT_EQ(games.GetCountOfOtherGameInfo(), 2);
    EXPECT_EQ(files_.requests.size(), 5u);  // the empty address is never asked for
    EXPECT_FALSE(games.GetOtherGameInfoByIndex(0)->isSuccessDownloadMainImage());  // answered on a later frame
    files_.Pump();
    EXPECT_TRUE(games.GetOtherGameInfoByIndex(0)->isSuccessDownloadInterImage());
    EXPECT_FALSE(games.GetOtherGameInfoByIndex(1)->isSuccessDownloadInterImage());
    // The files are on disk by now, but no texture has been made, so there is nothing to show
    // until LoadImage.
    EXPECT_FALSE(games.isShowable());
    games.LoadImage();
    ASSERT_NE(games.GetOtherGameInfoByIndex(0)->mainImageTexture(), nullptr);
    EXPECT_EQ(games.GetOtherGameInfoByIndex(0)->mainImageTexture()->width(), 8);
    EXPECT_TRUE(games.isShowable());
    EXPECT_EQ(games.GetCountOfVisiable(), 2);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "Images" / "a_icon.png"));
    ExpectOnlyCacheFiles();

    // The same version again: the user id only, and no picture is asked for again.
    const std::string before = Member();
    // Version 1 is not newer than the stored 1, so Leaderboard and AdList are ignored although
    // they differ. The document still counts as accepted.
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"Version":1,"UID":"ab-8","Leaderboard":1,"AdList":{"Showable":0}})"));
    EXPECT_EQ(remote().uid(), "ab-8");
    EXPECT_FALSE(remote().isVisibleLeaderboard());
    EXPECT_EQ(files_.requests.size(), 5u);
    // Swapping the four letters of the user id in the old text must give the new one, which shows
    // that no other saved value moved.
    EXPECT_EQ(Member(), std::string(before).replace(before.find("ab-7"), 4, "ab-8"));

    // A relaunch loads the pictures from the cache.
    const std::string saved = users_.SaveToJsonText();
    UserInfoManager relaunched;
    relaunched.Init();
    ASSERT_TRUE(relaunched.LoadFromJsonText(saved));
    auto& again = relaunched.GetUserInfoByUserInfoType<RemoteConfigInfoManagerImpl>(UserInfoType::RemoteConfig)->otherGames();
    // Textures aren't saved. A relaunched list knows its pictures but has to load them before it
    // can be shown.
    EXPECT_FALSE(again.isShowable());
    again.LoadImage();
    EXPECT_TRUE(again.isShowable());
    EXPECT_EQ(files_.requests.size(), 5u);
}

TEST_F(RemoteConfigTest, VersionGatesEverythingButTheUserId) {
    ServeAll();
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(kV1));
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"Version":2,"AdList":{"Showable":0}})"));
    // An AdList that is switched off and has no List clears the rules. That differs from a missing
    // AdList, which leaves them alone.
    EXPECT_EQ(remote().pacing().GetCountOfAdvControlInfo(), 0);
    EXPECT_EQ(remote().otherGames().GetCountOfOtherGameInfo(), 2);  // no "AppList": unchanged
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"Version":3,"UID":"c"})"));
    // The version moves on even when the document carries neither list, so a later document with
    // version 3 is no longer newer.
    EXPECT_EQ(remote().version(), 3);
    EXPECT_EQ(remote().otherGames().GetCountOfOtherGameInfo(), 2);
    const std::string at3 = Member();
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"Version":3,"UID":"d","Leaderboard":1})"));
    // The quotes are part of the search so that the letter c inside some other word isn't
    // replaced.
    EXPECT_EQ(Member(), std::string(at3).replace(at3.find("\"c\""), 3, "\"d\""));
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"UID":"e"})"));  // no version: 0
    // A missing version counts as 0, which can't lower the stored 3.
    EXPECT_EQ(remote().version(), 3);
}

TEST_F(RemoteConfigTest, BrokenDocumentsChangeNothing) {
    const std::string before = Member();
    // The list mixes broken JSON with correct JSON that isn't an object. Both kinds are refused as
    // a whole, so not even the user id is taken.
    for (std::string bad : {"", "not json", R"({"Version":5,"UID":"x")", "[]", "null", "5", R"("text")"}) {
        EXPECT_FALSE(remote().LoadFromRemoteConfigData(bad)) << bad;
    }
    // Leading spaces are allowed in JSON, so this text is a correct empty object and is refused
    // for its length.
    EXPECT_FALSE(remote().LoadFromRemoteConfigData(std::string(300 * 1024, ' ') + "{}"));
    EXPECT_EQ(Member(), before);

    // Wrong kinds read as absent.
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(
        R"({"Version":"9","UID":5,"EndServices":1e40,"Leaderboard":"1","AdList":[],"AppList":"x"})"));
    // A version given as text counts as missing and therefore as 0, and a numeric user id is
    // ignored. The document is accepted and still changes nothing.
    EXPECT_EQ(Member(), before);
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(
        R"({"Version":4,"Leaderboard":"0","Reservation":17,"AdList":{"Showable":"0","List":{"AdViewType":"Deal"}},)"
        R"("AppList":{"Showable":1,"List":[1,"a",{"GameTitle":7,"MainImageUrl":["x"]}]}})"));
    // The version is a real number this time, so the document is applied. The text "0" isn't read
    // as 0, and the leaderboard keeps its default.
    EXPECT_TRUE(remote().isVisibleLeaderboard());
    EXPECT_EQ(remote().visiblePreRewardTime(), RemoteConfigInfoManagerImpl::kDefaultReservation);
    EXPECT_EQ(remote().pacing().GetCountOfAdvControlInfo(), 0);
    // The number and the string in the list are skipped. The object is kept, with its unusable
    // title and picture address treated as missing.
    ASSERT_EQ(remote().otherGames().GetCountOfOtherGameInfo(), 1);
    EXPECT_EQ(remote().otherGames().GetOtherGameInfoByIndex(0)->gameTitle(), "");
    EXPECT_TRUE(files_.requests.empty());
}

TEST_F(RemoteConfigTest, ReservationLeaderboardAndEndServices) {
    // An unreadable date falls back to the default in 2020, so the reward period is over. A
    // Leaderboard of 2 hides the board just as 0 does.
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(R"({"Version":1,"Reservation":"soon","Leaderboard":2,"EndServices":3})"));
    EXPECT_EQ(remote().visiblePreRewardTime(), RemoteConfigInfoManagerImpl::kDefaultReservation);
    EXPECT_FALSE(remote().isVisiblePreReward());
    EXPECT_FALSE(remote().isVisibleLeaderboard());
    // EndServices applies to the running session and isn't saved under either spelling, so the
    // relaunch below starts again at 0.
    EXPECT_EQ(Member().find("EndServices"), std::string::npos);
    EXPECT_EQ(Member().find("end_services"), std::string::npos);

    UserInfoManager relaunched;
    relaunched.Init();
    ASSERT_TRUE(relaunched.LoadFromJsonText(users_.SaveToJsonText()));
    auto* loaded = relaunched.GetUserInfoByUserInfoType<RemoteConfigInfoManagerImpl>(UserInfoType::RemoteConfig);
    EXPECT_EQ(loaded->EndServices(), 0);
    // The leaderboard setting, by contrast, is saved and comes back hidden.
    EXPECT_FALSE(loaded->isVisibleLeaderboard());
}

TEST_F(RemoteConfigTest, BadPicturesStayInvisibleAndMissingOnesAreFetchedAgain) {
    ServeAll();
    files_.bodies["http://127.0.0.1:9/promo/a.png"] = "\x89PNG garbage";
    files_.bodies.erase("http://127.0.0.1:9/promo/b_icon.png");  // a 404
    ASSERT_TRUE(remote().LoadFromRemoteConfigData(kV1));
    files_.Pump();
    auto& games = remote().otherGames();
    games.LoadImage();
    // The download succeeded because a file arrived. That it isn't a readable picture shows only
    // when the texture is loaded.
    EXPECT_TRUE(games.GetOtherGameInfoByIndex(0)->isSuccessDownloadMainImage());
    EXPECT_EQ(games.GetOtherGameInfoByIndex(0)->mainImageTexture(), nullptr);  // corrupt: no texture
    EXPECT_FALSE(games.GetOtherGameInfoByIndex(1)->isSuccessDownloadIconImage());
    // Neither game is complete: the first lacks a main texture and the second its icon file.
    EXPECT_FALSE(games.isShowable());

    // The failed icon is asked for again; a cached file deleted since is cleared and fetched again.
    fs::remove(dir_ / "Images" / "b.png");
    // Emptied so that the next check sees only what DownloadImage asks for again.
    files_.requests.clear();
    files_.bodies["http://127.0.0.1:9/promo/b_icon.png"] = good_png_;
    games.DownloadImage();
    // The corrupt a.png isn't in the list, because its file is still there. Only the deleted
    // picture and the one that never arrived are requested.
    EXPECT_EQ(files_.requests, (std::vector<std::string>{"http://127.0.0.1:9/promo/b.png", "http://127.0.0.1:9/promo/b_icon.png"}));
    files_.Pump();
    games.LoadImage();
    EXPECT_TRUE(games.GetOtherGameInfoByIndex(1)->isVisable());
    // One complete game is enough for the list. The first is still held back by its corrupt
    // picture.
    EXPECT_TRUE(games.isShowable());

    // An oversized or non-plain cache file is not read.
    const std::string big = "http://127.0.0.1:9/promo/big.png";
    // One byte above the limit, so the test sits exactly on the edge.
    std::ofstream(dir_ / "Images" / "big.png", std::ios::binary) << std::string(engine::Texture::kMaxEncodedBytes + 1, 'x');
    EXPECT_FALSE(PictureCache::IsUsable(big));
    EXPECT_EQ(PictureCache::Load(big), nullptr);
    // A directory with a picture's name exists on disk but is no regular file, so it can't count
    // as a cached picture.
    fs::create_directory(dir_ / "Images" / "dir.png");
    EXPECT_FALSE(PictureCache::IsUsable("http://h/dir.png"));
    // Both are removed again because the closing check would report the extra directory inside
    // Images.
    fs::remove(dir_ / "Images" / "big.png");
    fs::remove(dir_ / "Images" / "dir.png");
    ExpectOnlyCacheFiles();
}

TEST(PictureCacheTest, CacheNamesAreSafe) {
    struct Case {
        std::string url;
        std::string name;  // empty: a hashed name
    };
    // At 8192 characters the segment is too long to be kept as a file name, so a hashed one is
    // expected.
    const std::string long_segment(8 * 1024, 'a');
    // The last part of the address becomes the name once a query or fragment is cut off. Cases
    // without a usable last part, such as one ending in a slash or one starting with a dash,
    // expect a hashed name.
    for (const Case& c : {Case{"http://h/promo/a.png", "a.png"}, {"http://h/a.png?v=2", "a.png"}, {"http://h/a.png#x", "a.png"},
                          {"http://h/promo/", ""}, {"http://h/promo/..", ""}, {"http://h/promo/.", ""},
                          {"http://h/%2e%2e", ""}, {"http://h/x\\..\\y", ""}, {"http://h/" + long_segment + ".png", ""},
                          {"file:///etc/passwd", "passwd"}, {"", ""}, {"http://h/-a.png", ""}, {"http://h/A_b-9.JPG", "A_b-9.JPG"}}) {
        const std::string name = PictureCache::FileName(c.url);
        if (c.name.empty()) {
            // A hashed name is an x followed by sixteen more characters, so 17 is its shortest
            // length. An extension may follow.
            ASSERT_EQ(name.size() >= 17, true) << c.url;
            EXPECT_EQ(name[0], 'x') << c.url;
        } else {
            EXPECT_EQ(name, c.name) << c.url;
        }
        EXPECT_EQ(name.find_first_of("/\\%?#"), std::string::npos) << c.url;
        EXPECT_NE(name, "..");
    }
    // What remains after those 17 characters shows that hashing keeps the extension.
    EXPECT_EQ(PictureCache::FileName("http://h/" + long_segment + ".png").substr(17), ".png");
    // Both addresses end in a slash and have no last part, so the hash must cover more than that
    // or they would share one cache file.
    EXPECT_NE(PictureCache::FileName("http://h/a/"), PictureCache::FileName("http://h/b/"));
}

TEST(OtherGameListTest, VisibilityIdsAndLookups) {
    OtherGameInfoManagerImpl list;
    list.Init();
    const auto two = nlohmann::json::parse(R"({"Showable":1,"List":[{"AndroidMarkgetUrl":"market://a"},{"GameTitle":"b"}]})");
    ASSERT_TRUE(list.CreateOtherGameInfoFromRemoteConfigData(&two));
    EXPECT_EQ(list.GetOtherGameInfoByIndex(0)->otherGameID(), 1);
    EXPECT_EQ(list.GetOtherGameInfoByIndex(1)->otherGameID(), 2);
    // The same document again replaces the two entries, but numbering goes on from 2. The new
    // entries are 3 and 4, and an old id no longer finds anything.
    ASSERT_TRUE(list.CreateOtherGameInfoFromRemoteConfigData(&two));
    EXPECT_EQ(list.GetOtherGameInfoByIndex(0)->otherGameID(), 3);
    EXPECT_EQ(list.GetindexByOtherGameID(4), 1);
    EXPECT_EQ(list.GetindexByOtherGameID(1), -1);
    EXPECT_EQ(list.GetOtherGameInfoByIndex(2), nullptr);
    EXPECT_EQ(list.GetOtherGameInfoByOtherGameID(9), nullptr);
    EXPECT_FALSE(list.isShowable());  // on, but no pictures loaded
    const auto off = nlohmann::json::parse(R"({"Showable":0,"List":[{"AndroidMarkgetUrl":"market://a"}]})");
    ASSERT_TRUE(list.CreateOtherGameInfoFromRemoteConfigData(&off));
    // Switched off, the list stays empty although the document names a game. No id is used up, so
    // the count remains 4.
    EXPECT_EQ(list.GetCountOfOtherGameInfo(), 0);
    EXPECT_EQ(list.idCount(), 4);

    // Saved ids near the largest int start again at 1 rather than overflow.
    const auto saved = nlohmann::json::parse(R"({"id_count":2147483647,"showable":true})");
    // The saved count is the largest 32-bit int, so adding one for the next game would overflow.
    ASSERT_TRUE(list.LoadFromJsonData(&saved));
    const auto one = nlohmann::json::parse(R"({"Showable":1,"List":[{}]})");
    ASSERT_TRUE(list.CreateOtherGameInfoFromRemoteConfigData(&one));
    EXPECT_EQ(list.GetOtherGameInfoByIndex(0)->otherGameID(), 1);
    // Afterwards the instance pointer must be null, so that nobody reaches a list that has been
    // shut down.
    list.UnInit();
    EXPECT_EQ(OtherGameInfoManagerImpl::instance(), nullptr);
}

}  // namespace
}  // namespace Client::Info::User

namespace Client::Info::User {
namespace {

// The Android link is untrusted remote text, kept as text; the opener takes only http, https and
// market: addresses (mailto too), so a hostile link is never opened.
TEST(OtherGameLinkTest, OnlyWebAndStoreLinksAreOpened) {
    OtherGameInfoManagerImpl list;
    // The raw string needs its own delimiter, since alert(1) followed by a quote would end a plain
    // one early.
    const auto doc = nlohmann::json::parse(R"json({"Showable":1,"List":[
        {"AndroidMarkgetUrl":"market://details?id=a"}, {"AndroidMarkgetUrl":"https://play.example/a"},
        {"AndroidMarkgetUrl":"javascript:alert(1)"}, {"AndroidMarkgetUrl":"file:///etc/passwd"},
        {"AndroidMarkgetUrl":"intent://x#Intent;end"}, {"AndroidMarkgetUrl":"; rm -rf /"}]})json");
    ASSERT_TRUE(list.CreateOtherGameInfoFromRemoteConfigData(&doc));
    // Takes in the log lines written while links are refused, which keeps them out of the test
    // output.
    engine::ScopedLogCapture quiet;
    // Records the links it accepts instead of starting a browser or store, so the result can be
    // compared.
    engine::RecordingUrlOpener opener;
    std::vector<bool> opened;
    for (int i = 0; i < list.GetCountOfOtherGameInfo(); ++i) {
        // One result per entry in list order, which is why the expected values can be matched to
        // the document by position.
        opened.push_back(opener.Open(list.GetOtherGameInfoByIndex(i)->aosMarketUrl()));
    }
    EXPECT_EQ(opened, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"market://details?id=a", "https://play.example/a"}));
    // The refused link is still stored unchanged. The choice is made when a link is opened, so
    // code that uses this text in another way gets no filtering from the list.
    EXPECT_EQ(list.GetOtherGameInfoByIndex(3)->aosMarketUrl(), "file:///etc/passwd");
}

}  // namespace
}  // namespace Client::Info::User
