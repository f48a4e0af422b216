#include "ui/statistics_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/game_statistics_info_manager.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

using Data::Definition::SpiderSuitType;
using Info::TimeSpan;
using Info::User::StatisticsType;
using Rows = std::vector<std::string>;

// Suit 1: three plays, one win in 1:02:03 with 1250 moves and 512 points; suit 2 and 4 unplayed.
class StatisticsPopupTest : public Testing::PopupFixture {
protected:
    explicit StatisticsPopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        statistics_.Init();
        statistics_.InitInstance();
        auto* suit1 = statistics_.GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1);
        for (int i = 0; i < 3; ++i) suit1->PlayCountUp();
        suit1->ClearCountUp();
        suit1->UpdateBestClearTime(TimeSpan::FromSeconds(3723));
        suit1->UpdateBestClearMove(1250);
        suit1->UpdateBestScore(512);
    }

    StatisticsPopupUI* OpenStatistics() {
        auto* popup = Popup<StatisticsPopupUI>(PopupUIType::Statistics);
        EXPECT_NE(popup, nullptr);
        popup->onAllResetRecord = [this] { raised.push_back("all"); };
        popup->onResetRecord = [this](SpiderSuitType suit) { raised.push_back("suit " + std::to_string(static_cast<int>(suit))); };
        popup->onClose = [this] { raised.push_back("close"); };
        Open<StatisticsPopupUI>(PopupUIType::Statistics);
        h_.Step();
        return popup;
    }
    static Rows RowsOf(const Statistics_TabPageUI* page) {
        Rows out;
        const Statistics_RecordListUI* list = page ? page->recordList() : nullptr;
        for (size_t i = 0; list && i < list->rowCount(); ++i) out.push_back(list->Row(i)->recordText()->text());
        return out;
    }
    static std::vector<bool> Shown(const Statistics_OrientationUI* layout) {
        std::vector<bool> out;
        for (size_t i = 0; i < 4; ++i) out.push_back(layout->Page(i)->activeSelf());
        return out;
    }
    void TapTab(const Statistics_OrientationUI* layout, size_t index) { TapNode(&layout->tabs()[index].get()->object()); }

    Info::User::GameStatisticsInfoManagerImpl statistics_;
    std::vector<std::string> raised;
};

const Rows kPlayed{"3", "1", "33.33%", "01:02:03", "999+", "512"};
const Rows kEmpty{"0", "0", "0.00%", "00:00", "0", "0"};

// Every page is filled at opening from the resettable values; the tabs show one page at a time
// and each page's reset button raises its own event.
TEST_F(StatisticsPopupTest, EachPageShowsItsResettableValuesAndItsResetRaisesItsOwnEvent) {
    StatisticsPopupUI* popup = OpenStatistics();
    const Statistics_OrientationUI* layout = popup->activedUI();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->orientation(), engine::ScreenOrientation::Portrait);
    const std::vector<Rows> pages{kPlayed, kPlayed, kEmpty, kEmpty};
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(RowsOf(layout->Page(i)), pages[i]) << "page " << i;
    EXPECT_EQ(Shown(layout), (std::vector<bool>{true, false, false, false}));
    Artifact("statistics");
    // The chosen tab is drawn dark green, the others light grey (probed beside their labels).
    const auto tab_pixel = [&](size_t index) {
        return PixelAt(Centre(layout->tabs()[index].get()->object()) + engine::Vector2{-90.f, 0.f});
    };
    EXPECT_LT(tab_pixel(0).r, 80);
    EXPECT_GT(tab_pixel(0).g, tab_pixel(0).r + 30);
    EXPECT_GT(tab_pixel(1).r, 110);

    TapNode(layout->gameObject().FindChild("Panel/Pages/Overview/Reset"));
    const std::vector<std::pair<size_t, const char*>> suits{{1, "Suit1"}, {2, "Suit2"}, {3, "Suit4"}};
    for (const auto& [tab, name] : suits) {
        TapTab(layout, tab);
        std::vector<bool> shown(4, false);
        shown[tab] = true;
        EXPECT_EQ(Shown(layout), shown) << name;
        TapNode(layout->gameObject().FindChild(std::string("Panel/Pages/") + name + "/Reset"));
    }
    Artifact("statistics", "suit4");
    localization_.SetCurrentLanguage("Korean");
    h_.Step();
    EXPECT_EQ(layout->tabs()[0].get()->object().FindChild("Label")->GetComponent<engine::Text>()->text(), "전체");
    Artifact("statistics", "suit4_ko");
    TapNode(layout->gameObject().FindChild("Panel/Close"));
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(raised, (std::vector<std::string>{"all", "suit 0", "suit 1", "suit 2", "close", "close"}));
}

// A reset done by the opener shows at the popup's refresh: the suit's page and the totals drop to
// zero; records replaced while it is open are read anew; a suit without a record leaves its page as
// it was, without a crash.
TEST_F(StatisticsPopupTest, ARefreshAfterAResetShowsZerosAndAMissingRecordLeavesItsPageEmpty) {
    StatisticsPopupUI* popup = OpenStatistics();
    const Statistics_OrientationUI* layout = popup->activedUI();
    statistics_.GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1)->ResetStatistics();
    EXPECT_EQ(RowsOf(layout->Page(1)), kPlayed) << "nothing refreshes on its own";
    popup->Refresh();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(RowsOf(layout->Page(i)), kEmpty) << "page " << i;
    // The records replaced while the popup is open (a reload): the refresh reads the new ones.
    statistics_.Init();
    statistics_.GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit2)->PlayCountUp();
    popup->Refresh();
    EXPECT_EQ(RowsOf(layout->Page(2)), (Rows{"1", "0", "0.00%", "00:00", "0", "0"}));
    root_->popupUIManager()->ClosePopupUI(PopupUIType::Statistics);
    h_.Step(2);

    statistics_.UnInit();  // no records at all
    Open<StatisticsPopupUI>(PopupUIType::Statistics);
    h_.Step();
    EXPECT_EQ(RowsOf(layout->Page(0)), kEmpty);
    EXPECT_EQ(RowsOf(layout->Page(2)), (Rows{"1", "0", "0.00%", "00:00", "0", "0"})) << "kept from the last writing";
    EXPECT_EQ(static_cast<const Statistics_SuitPageUI*>(layout->Page(1))->info(), nullptr);
}

class StatisticsLandscapeTest : public StatisticsPopupTest {
protected:
    StatisticsLandscapeTest() : StatisticsPopupTest(1920, 1080) {}
};

// Each layout keeps its own tab across openings; a turn shows the other layout's tab, filled anew.
TEST_F(StatisticsLandscapeTest, EachLayoutKeepsItsOwnTabAcrossOpeningsAndTurns) {
    StatisticsPopupUI* popup = OpenStatistics();
    Statistics_OrientationUI* wide = popup->activedUI();
    EXPECT_EQ(wide->orientation(), engine::ScreenOrientation::LandscapeLeft);
    wide->ChangeTabPageByIndex(1);
    wide->ChangeTabPageByIndex(7);  // outside the list: nothing
    h_.Step();
    EXPECT_EQ(Shown(wide), (std::vector<bool>{false, true, false, false}));
    Artifact("statistics", "suit1");
    root_->popupUIManager()->ClosePopupUI(PopupUIType::Statistics);
    h_.Step(2);
    OpenStatistics();
    EXPECT_EQ(popup->activedUI(), wide);
    EXPECT_EQ(Shown(wide), (std::vector<bool>{false, true, false, false})) << "the tab is kept between openings";
    Artifact("statistics");
    localization_.SetCurrentLanguage("Korean");
    h_.Step();
    Artifact("statistics", "ko");

    statistics_.GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit2)->PlayCountUp();
    Turn(1080, 1920);
    const Statistics_OrientationUI* tall = popup->activedUI();
    ASSERT_NE(tall, wide);
    EXPECT_EQ(Shown(tall), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(RowsOf(tall->Page(2)), (Rows{"1", "0", "0.00%", "00:00", "0", "0"})) << "the new layout's pages are filled";
    EXPECT_FALSE(wide->activeSelf());
}

}  // namespace
}  // namespace Client::UI
