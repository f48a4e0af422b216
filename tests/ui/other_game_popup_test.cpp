#include "ui/other_game_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/framebuffer.h"
#include "engine/texture.h"
#include "records/other_game_info_manager.h"
#include "records/picture_cache.h"
#include "tests/engine/test_folder.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

using Info::User::OtherGameInfoManagerImpl;
using Info::User::PictureCache;

// One saved entry: which of its store link, main picture and icon are there.
struct Entry {
    int id;
    const char* title;
    bool link;
    bool main;
    bool icon;
};

// Saved cross-promotion lists with their pictures in the cache folder of a scratch data folder.
class OtherGamePopupTest : public Testing::PopupFixture {
protected:
    explicit OtherGamePopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        PictureCache::SetDataFolder(folder_.path());
        PictureCache::EnsureFolder();
    }
    ~OtherGamePopupTest() override { PictureCache::SetDataFolder({}); }

    // A picture of one colour under the cache name of `url`.
    static void Picture(const std::string& url, engine::Color color, int w, int h) {
        engine::Framebuffer picture(w, h);
        picture.Clear(color);
        ASSERT_TRUE(engine::SavePng(picture, PictureCache::FilePath(url)));
    }
    // The list as saved, switched on; pictures are written for the entries that have them, then loaded.
    static void Fill(OtherGameInfoManagerImpl& list, const std::vector<Entry>& entries) {
        nlohmann::json saved{{"id_count", static_cast<int>(entries.size())}, {"showable", true}, {"other_game_list", nlohmann::json::array()}};
        for (const Entry& e : entries) {
            const std::string base = "https://cdn.example.test/promo/" + std::to_string(e.id);
            saved["other_game_list"].push_back({{"other_game_id", e.id},
                                                {"main_image_url", base + "_main.png"},
                                                {"icon_image_url", base + "_icon.png"},
                                                {"game_title", e.title},
                                                {"aos_market_url", e.link ? "market://details?id=test.game" + std::to_string(e.id) : ""},
                                                {"success_download_main_image", true},
                                                {"success_download_icon_image", true}});
            if (e.main) Picture(base + "_main.png", {0.9f, 0.3f, 0.2f, 1.f}, 64, 32);
            if (e.icon) Picture(base + "_icon.png", {0.2f, 0.3f, 0.9f, 1.f}, 16, 16);
        }
        ASSERT_TRUE(list.LoadFromJsonData(&saved));
        list.Init();
        list.LoadImage();
    }

    OtherGamePopupUI* OpenList() {
        auto* popup = Popup<OtherGamePopupUI>(PopupUIType::OtherGame);
        EXPECT_NE(popup, nullptr);
        popup->onSelectOtherGame = [this](int id) { chosen.push_back(id); };
        popup->onClose = [this] { ++closes; };
        Open<OtherGamePopupUI>(PopupUIType::OtherGame);
        h_.Step();
        return popup;
    }
    void Close() {
        root_->popupUIManager()->ClosePopupUI(PopupUIType::OtherGame);
        h_.Step(2);
    }
    static std::vector<std::string> Titles(const OhterGame_GameListUI& list) {
        std::vector<std::string> out;
        for (size_t i = 0; i < list.shownCount(); ++i) out.push_back(list.Item(i)->nameText()->text());
        return out;
    }

    engine::testing::TestFolder folder_;
    OtherGameInfoManagerImpl list_;
    std::vector<int> chosen;
    int closes = 0;
};

// Only entries with a store link, a main picture and an icon get a cell, in list order; a cell
// shows both pictures whole and a tap raises its entry's id.
TEST_F(OtherGamePopupTest, OnlyEntriesWithALinkAndBothPicturesGetACellAndATapRaisesTheirId) {
    Fill(list_, {{1, "Solitaire Garden", true, true, true},
                 {2, "No Link", false, true, true},
                 {3, "No Icon", true, true, false},
                 {4, "No Picture", true, false, true},
                 {5, "Mahjong Path", true, true, true}});
    OtherGamePopupUI* popup = OpenList();
    OhterGame_GameListUI* list = popup->activedUI()->listUI();
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Solitaire Garden", "Mahjong Path"}));
    EXPECT_EQ(list->grid()->madeCount(), 5u) << "a cell for every entry, hidden beyond the shown ones";
    const OtherGame_GameListItemUI* first = list->Item(0);
    ASSERT_NE(first->mainImage()->picture(), nullptr);
    EXPECT_EQ(first->mainImage()->textureSize(), (engine::Vector2{64.f, 32.f}));
    EXPECT_EQ(first->iconImage()->textureSize(), (engine::Vector2{16.f, 16.f}));
    Artifact("other_game");
    // The downloaded main picture is drawn from memory: its red fills the top of the cell.
    const auto red = PixelAt(Centre(first->mainImage()->object()));
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 90);
    const auto blue = PixelAt(Centre(first->iconImage()->object()));
    EXPECT_GT(blue.b, 200);

    TapNode(&list->Item(1)->object());
    TapNode(&first->object());
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Close"));
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(chosen, (std::vector<int>{5, 1}));
    EXPECT_EQ(closes, 2);
}

// The list is rebuilt at every opening: a list that shrank hides the extra cells and destroys none;
// an empty or missing list shows no cell.
TEST_F(OtherGamePopupTest, EachOpeningRebuildsTheCellsAndAShrunkListHidesTheRest) {
    Fill(list_, {{1, "A", true, true, true}, {2, "B", true, true, true}, {3, "C", true, true, true}});
    OtherGamePopupUI* popup = OpenList();
    OhterGame_GameListUI* list = popup->activedUI()->listUI();
    EXPECT_EQ(list->shownCount(), 3u);
    Close();
    EXPECT_FALSE(list->Item(0)->hasInfo()) << "closing drops the entries";

    OtherGameInfoManagerImpl shorter;
    Fill(shorter, {{7, "Only", true, true, true}});
    OpenList();
    EXPECT_EQ(Titles(*list), (std::vector<std::string>{"Only"}));
    EXPECT_EQ(list->grid()->madeCount(), 3u);
    EXPECT_FALSE(list->Item(1)->object().activeSelf());
    EXPECT_FALSE(list->Item(1)->hasInfo());
    Close();

    shorter.UnInit();  // no list published
    OpenList();
    EXPECT_EQ(list->shownCount(), 0u);
    TapNode(&list->Item(0)->object());  // hidden: nothing
    EXPECT_TRUE(chosen.empty());
}

class OtherGameLandscapeTest : public OtherGamePopupTest {
protected:
    OtherGameLandscapeTest() : OtherGamePopupTest(1920, 1080) {}
};

// Two cells a row in landscape; a turn rebuilds the other layout's list.
TEST_F(OtherGameLandscapeTest, TwoCellsARowAndATurnRebuildsTheOtherLayout) {
    Fill(list_, {{1, "Solitaire Garden", true, true, true}, {2, "Mahjong Path", true, true, true}});
    OtherGamePopupUI* popup = OpenList();
    OhterGame_GameListUI* wide = popup->activedUI()->listUI();
    ASSERT_EQ(wide->shownCount(), 2u);
    EXPECT_FLOAT_EQ(Centre(wide->Item(0)->object()).y, Centre(wide->Item(1)->object()).y);
    Artifact("other_game");
    localization_.SetCurrentLanguage("Korean");
    h_.Step();
    Artifact("other_game", "ko");
    Turn(1080, 1920);
    OhterGame_GameListUI* tall = popup->activedUI()->listUI();
    ASSERT_NE(tall, wide);
    EXPECT_EQ(Titles(*tall), (std::vector<std::string>{"Solitaire Garden", "Mahjong Path"}));
    EXPECT_FALSE(wide->Item(0)->hasInfo());
}

}  // namespace
}  // namespace Client::UI
