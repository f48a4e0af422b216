// The daily calendar and its trophy collection through the real program and the game page's
// handlers, on a fixed clock nine hours ahead of UTC, with a restart on the same data folder.
#include "tests/app/game_flow_fixture.h"

#include <ctime>
#include <memory>

#include "core/util/time_util.h"
#include "records/daily_challenge_info_manager.h"
#include "table/records/game_play_info.h"
#include "tests/records/records_fixture.h"
#include "ui/collection_popup_ui.h"
#include "ui/daily_challenge_popup_ui.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Info::DateTime;
using Client::Info::User::DailyChallengeTrophyType;
using Client::UI::PopupUIType;

std::tm LocalAt(int y, int mo, int d, int h) { return Client::Info::User::Testing::LocalAt(y, mo, d, h, 0, 0); }

class DailyCalendar : public GameFlow {
protected:
    // 2024-03-15 01:00 UTC, 10:00 local.
    static constexpr int64_t kNow = 1710464400000;

    DailyCalendar() {
        clock_ = std::make_shared<FixedTimeSource>(kNow, LocalAt(2024, 3, 15, 10));
        TimeUtil::SetSource(clock_);
    }
    ~DailyCalendar() override {
        Stop();
        TimeUtil::SetSource(nullptr);
    }

    static Client::Info::User::DailyChallengeInfoManagerImpl* Days() {
        return dynamic_cast<Client::Info::User::DailyChallengeInfoManagerImpl*>(
            Client::Info::UserInfo<Client::Info::User::DailyChallengeInfoManager>::instance());
    }
    Client::UI::DailyChallengePopupUI* Daily() const {
        return Popup<Client::UI::DailyChallengePopupUI>(PopupUIType::DailyChallenge);
    }
    Client::UI::CollectionPopupUI* Collection() const { return Popup<Client::UI::CollectionPopupUI>(PopupUIType::Collection); }
    static Client::UI::MessageBoxUI* Box() { return Client::UI::MessageBoxUI::instance(); }

    // The game page's games button, then the menu's daily challenge.
    void OpenDaily() {
        const auto* pages = Client::UI::PageUIManager::instance();
        const Client::UI::PageUI* page = pages ? pages->GetPageUIByType(Client::UI::PageUIType::Game) : nullptr;
        ASSERT_NE(page, nullptr);
        const auto games = NodeCentre(page->object(), "Games");
        ASSERT_TRUE(games.has_value());
        Tap(*games);
        ASSERT_TRUE(IsOpen(PopupUIType::Games));
        TapPopupNode(PopupUIType::Games, "Daily");
        Step();
        ASSERT_FALSE(IsOpen(PopupUIType::Games));
        ASSERT_TRUE(IsOpen(PopupUIType::DailyChallenge));
    }
    void CloseDaily() {
        TapPopupNode(PopupUIType::DailyChallenge, "Close");
        Step();
        ASSERT_FALSE(IsOpen(PopupUIType::DailyChallenge));
    }
    DateTime ShownMonth() const { return Daily()->activedUI()->selectMonthUI()->selectMonth(); }
    size_t Plays() const { return FramesOf("Play enter Play").size(); }

    // The collection from the calendar's trophy bar, showing 2023; the trophies of its first
    // four months.
    std::vector<DailyChallengeTrophyType> TrophiesOf2023() {
        std::vector<DailyChallengeTrophyType> out;
        TapPopupNode(PopupUIType::DailyChallenge, "Progress");
        Step();
        EXPECT_TRUE(IsOpen(PopupUIType::Collection));
        Client::UI::CollectionPopupUI* collection = Collection();
        if (!collection || !collection->activedUI()) return out;
        EXPECT_EQ(collection->activedUI()->yearUI()->selectYear().year, 2024);
        TapPopupNode(PopupUIType::Collection, "Prev");
        Client::UI::Collection_MonthListUI* list = collection->activedUI()->monthListUI();
        EXPECT_TRUE(StepUntil([&] { return !list->sliding(); }, 120));
        EXPECT_EQ(list->yearTime().year, 2023);
        for (size_t i = 0; i < 4; ++i) out.push_back(list->Item(i)->shownTrophy());
        TapPopupNode(PopupUIType::Collection, "Close");
        Step();
        EXPECT_FALSE(IsOpen(PopupUIType::Collection));
        EXPECT_TRUE(IsOpen(PopupUIType::DailyChallenge));
        return out;
    }

    std::shared_ptr<FixedTimeSource> clock_;
};

TEST_F(DailyCalendar, MonthLimitsADayPlayedAWarningForADayNotOpenAndTheTrophiesAfterARestart) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    // The months of 2023 earned bronze, silver and gold.
    for (const auto& [month, won] : {std::pair{1, 10}, std::pair{2, 20}, std::pair{3, 31}}) {
        for (int d = 1; d <= won; ++d) Days()->GetDailyChallengeDayInfoByDayTime({2023, month, d, 0, 0, 0})->SetClearTime({2023, month, d, 9, 0, 0});
    }

    // The calendar opens on today; the next month is refused, January 2018 is the first.
    OpenDaily();
    EXPECT_EQ(Daily()->selectedDayTime(), (DateTime{2024, 3, 15, 0, 0, 0}));
    TapPopupNode(PopupUIType::DailyChallenge, "Next");
    EXPECT_EQ(ShownMonth(), (DateTime{2024, 3, 1, 0, 0, 0}));
    for (int i = 0; i < 73; ++i) Daily()->OnPrevClick();
    TapPopupNode(PopupUIType::DailyChallenge, "Prev");
    EXPECT_EQ(ShownMonth(), (DateTime{2018, 1, 1, 0, 0, 0}));
    TapPopupNode(PopupUIType::DailyChallenge, "Prev");
    EXPECT_EQ(ShownMonth(), (DateTime{2018, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(IsOpen(PopupUIType::DailyChallenge)) << "a refusal does nothing else";
    EXPECT_FALSE(Box()->IsShow());
    CloseDaily();

    // 03-14 chosen and played: a daily deal of that day.
    OpenDaily();
    EXPECT_EQ(ShownMonth(), (DateTime{2024, 3, 1, 0, 0, 0})) << "back on the selected day's month";
    const size_t plays = Plays();
    PlayDailyDay({2024, 3, 14, 0, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return Plays() == plays + 1; }, 1200));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(IsOpen(PopupUIType::DailyChallenge));
    EXPECT_EQ(rule()->selectedModeType(), Client::Info::Game::GameModeType::DailyChallenge);
    EXPECT_EQ(Days()->selectedDayTime(), (DateTime{2024, 3, 14, 0, 0, 0}));
    const auto* play = Client::Info::GameInfo<Client::Info::Game::GamePlayInfoManager>::instance()->currGamePlayInfo();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->playDayTime().Date(), (DateTime{2024, 3, 14, 0, 0, 0}));

    // While that deal runs its day shows the in-progress button alone, which goes back to the deal.
    OpenDaily();
    const Client::UI::DailyChallenge_SelectDayInfoUI* panel = Daily()->activedUI()->selectDayInfoUI();
    EXPECT_TRUE(panel->playingButton()->activeSelf());
    EXPECT_FALSE(panel->playButton()->activeSelf());
    EXPECT_FALSE(panel->replayButton()->activeSelf());
    TapPopupNode(PopupUIType::DailyChallenge, "Playing");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::DailyChallenge));
    EXPECT_EQ(Plays(), plays + 1);

    // A day that is not open yet: 03-13 chosen, then the clock goes back to 03-12.
    OpenDaily();
    TapObject(&DailyCell({2024, 3, 13, 0, 0, 0})->gameObject());
    clock_->Set(kNow - 3 * 86400000, LocalAt(2024, 3, 12, 10));
    TapPopupNode(PopupUIType::DailyChallenge, "Play");
    Step();
    EXPECT_TRUE(Has("warning KEY_CODE_NOT_MOVE_PREV_MONTH"));
    EXPECT_TRUE(Box()->IsShow());
    EXPECT_TRUE(IsOpen(PopupUIType::DailyChallenge));
    Step(30);
    EXPECT_EQ(Plays(), plays + 1) << "no deal";
    EXPECT_EQ(Days()->selectedDayTime(), (DateTime{2024, 3, 14, 0, 0, 0}));
    Box()->OnConfirmClick();
    Step();
    clock_->Set(kNow, LocalAt(2024, 3, 15, 10));

    // The trophy bar opens the collection; its close returns to the calendar.
    const std::vector<DailyChallengeTrophyType> earned{DailyChallengeTrophyType::Bronze, DailyChallengeTrophyType::Silver,
                                                       DailyChallengeTrophyType::Gold, DailyChallengeTrophyType::None};
    EXPECT_EQ(TrophiesOf2023(), earned);
    CloseDaily();

    // Quit, then a new program on the same folder: the months keep their trophies.
    Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
    Step(3);
    Stop();
    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 400));
    ASSERT_TRUE(Settle());
    OpenDaily();
    EXPECT_EQ(TrophiesOf2023(), earned);
    EXPECT_EQ(Days()->GetCountOfTotalClearDay(), 61);
}

}  // namespace
}  // namespace app::testing
