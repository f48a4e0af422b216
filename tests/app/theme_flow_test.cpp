/*
 * Drives the theme popup with taps, as a player would, and then closes and boots the program again
 * on the same data to see what was really kept. Both tests follow one path: boot, agree, settle,
 * open the popup, act, restart and look again. A tap changes a record or a pending choice, Confirm
 * carries the choice to the selected skin and the cards, and the save slot carries it across the
 * restart. Popups, records and managers are looked up again after a restart, because pointers from
 * the first run belong to objects that run has ended.
 */
#include "tests/app/game_flow_fixture.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/info/save_slot_manager.h"
#include "core/util/time_util.h"
#include "engine/button.h"
#include "engine/scroll_rect.h"
#include "records/avatar_info_manager.h"
#include "records/game_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/local_settings.h"
#include "records/theme_info_managers.h"
#include "scenes/game/fsm/game_play_state.h"
#include "services/ads_sdk_stand_in.h"
#include "services/service_environment.h"
#include "ui/game_page_ui.h"
#include "ui/message_box_ui.h"
#include "ui/theme_popup_ui.h"

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::GamePlayState;
using Client::UI::PopupUIType;
using Client::UI::ThemePopupUI;
using namespace Client::Info::User;

// A tm counts years from 1900 and months from 0, so 2024 and 3 become 124 and 2. Seconds, weekday
// and day of the year stay zero, as nothing here normalises them.
std::tm LocalAt(int y, int mo, int d, int h, int mi) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    return t;
}

// The theme popup from the game page through the real handlers, on a fixed clock; the records are
// checked in the saved data after a restart.
class ThemeFlow : public GameFlow {
protected:
    ThemeFlow() {
        // 2024-03-15 01:00 UTC, 10:00 local.
        TimeUtil::SetSource(std::make_shared<FixedTimeSource>(1710464400000, LocalAt(2024, 3, 15, 10, 0)));
    }
    ~ThemeFlow() override {
        // The program stops while the fixed clock is still in place; the source is reset only
        // after that.
        Stop();
        TimeUtil::SetSource(nullptr);
    }

    void ShowTab(ThemePopupUI* popup, size_t index) { TapObject(&popup->activedUI()->tabs()[index]->object()); }
    // The question's Yes, as the player presses it.
    void Yes() {
        auto* box = Client::UI::MessageBoxUI::instance();
        // A failed assertion leaves only this helper, without a tap. The test itself goes on, and
        // its next checks show the effect.
        ASSERT_TRUE(box && box->IsShow());
        TapObject(&box->activedUI()->menuUI()->active()->confirmButton()->gameObject());
    }
    void No() {
        auto* box = Client::UI::MessageBoxUI::instance();
        ASSERT_TRUE(box && box->IsShow());
        TapObject(&box->activedUI()->menuUI()->active()->cancelButton()->gameObject());
    }
    static PJ::Helper::AdsSdkStandIn* Ads() {
        return dynamic_cast<PJ::Helper::AdsSdkStandIn*>(PJ::Helper::ServiceEnvironment::Current().ads.get());
    }
    static CardFrontSkinInfoManager* Fronts() { return Client::Info::UserInfo<CardFrontSkinInfoManager>::instance(); }
    static CardBackSkinInfoManager* Backs() { return Client::Info::UserInfo<CardBackSkinInfoManager>::instance(); }
    static bool EveryCardWears(int front, int back) {
        const auto* cards = Client::Object::CardManager::instance();
        // A missing or empty table counts as a failure; otherwise the loop would have nothing to
        // reject and the answer would be true.
        if (!cards || cards->GetCountOfCard() == 0) return false;
        for (int i = 0; i < cards->GetCountOfCard(); ++i) {
            const auto* card = cards->GetCardByIndex(i);
            if (card->frontSkinID() != front || card->backSkinID() != back) return false;
        }
        return true;
    }
    // Reads the text held in the selected save slot and not the live managers, so a change shows
    // here once it has been written to the slot. Without a manager or a selected slot the result
    // is a null value.
    nlohmann::json SavedRecords() const {
        const auto* slots = Client::Info::SaveSlotManager::instance();
        const auto* slot = slots ? slots->selectedSaveSlot() : nullptr;
        return slot ? nlohmann::json::parse(slot->userInfoText(), nullptr, false) : nlohmann::json();
    }
    // Kept as artifacts/<name>.png.
    void Shot(const std::string& name) {
        // One more frame is run first, so the picture shows the state after the last action.
        Step();
        const std::filesystem::path dir = std::filesystem::current_path() / "artifacts";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(program_->Screenshot(dir / (name + ".png")));
    }
    // Ends the run through a window-close event, so the program goes through its own quit before
    // Stop. The next boot has to reach play without terms, since consent was given in the first
    // run.
    void QuitAndRestart() {
        Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
        Step(3);
        Stop();
        Boot();
        ASSERT_TRUE(StepUntilLine("Play enter Play", 300));
        ASSERT_TRUE(Settle());
    }
};

// A one-ad card front is unlocked by a granted video, chosen and confirmed: the table wears it and
// it is collected and selected after a restart. A refused video for a card back changes and saves
// nothing. Cancel drops a pending choice.
TEST_F(ThemeFlow, AnAdUnlockedFrontIsChosenConfirmedWornAndKeptAndARefusedVideoChangesNothing) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    ThemePopupUI* popup = OpenThemes();
    ASSERT_NE(popup, nullptr);
    auto* front = Cell<Client::UI::Theme_CardFrontPageUI>(popup, 0, 1);
    // Indexes start at 0 and skin ids at 1, so the cell and record at index 1 belong to skin id 2,
    // the id used in the checks below.
    CardFrontSkinInfo* record = Fronts()->GetCardFrontSkinInfoByIndex(1);
    ASSERT_FALSE(record->isCollected());

    // On a skin not yet collected, a tap opens the question and chooses nothing.
    TapObject(&front->object());
    EXPECT_TRUE(Has("question KEY_CODE_SKIN_COLLECT_AFTER_ADS"));
    Yes();
    EXPECT_EQ(record->WatchADCount(), 0) << "the reward comes on a later frame";
    // One video is enough for this skin: the count goes from 0 to 1 and the record becomes
    // collected. The wait is bounded at 300 frames, so a reward that never comes fails the test
    // instead of hanging it.
    ASSERT_TRUE(StepUntil([&] { return record->WatchADCount() == 1; }, 300));
    EXPECT_TRUE(record->isCollected());
    EXPECT_EQ(popup->selectFrontSkinID(), 1) << "unlocked, not proposed";
    EXPECT_TRUE(SavedRecords().dump().find("\"skin_id_2\"") != std::string::npos) << "the unlock is saved at once";

    // The same tap now makes the skin the pending choice, because it is collected. The selected id
    // and the cards change with Confirm.
    TapObject(&front->object());
    EXPECT_EQ(popup->selectFrontSkinID(), 2);
    TapPopupNode(PopupUIType::Theme, "Confirm");
    Step(2);
    EXPECT_FALSE(IsOpen(PopupUIType::Theme));
    EXPECT_EQ(Fronts()->selectedCardFrontSkinID(), 2);
    EXPECT_TRUE(EveryCardWears(2, 1));
    EXPECT_TRUE(Has("theme selected theme_card_front 2"));
    EXPECT_FALSE(Has("theme selected theme_card_back 1")) << "an unchanged back is not reported";
    EXPECT_EQ(CountEvents("item_inout"), 1);
    Shot("theme_portrait_table");

    // A refused video for a one-ad card back.
    auto* ads = Ads();
    ASSERT_NE(ads, nullptr);
    // The script is copied, changed in one field and set again, so its other settings stay as they
    // were.
    auto script = ads->script();
    script.rewarded = PJ::Helper::AdsSdkStandIn::Rewarded::CloseWithoutReward;
    ads->SetScript(script);
    popup = OpenThemes();
    ShowTab(popup, 1);
    auto* back = Cell<Client::UI::Theme_CardBackPageUI>(popup, 1, 1);
    // Taken after the popup and its tab are open, so that anything those steps save is not put
    // down to the video.
    const std::string saved = SavedRecords().dump();
    TapObject(&back->object());
    Yes();
    // There is no change to wait for, so a fixed 120 frames give a late reward the time to show
    // up.
    Step(120);
    EXPECT_EQ(SavedRecords().dump(), saved) << "a refused video saves nothing";
    EXPECT_EQ(Backs()->GetCardBackSkinInfoByIndex(1)->WatchADCount(), 0);
    EXPECT_FALSE(Backs()->GetCardBackSkinInfoByIndex(1)->isCollected());
    // A No changes nothing either; a pending choice dropped by Cancel.
    TapObject(&back->object());
    No();
    // Back 1 is already worn, but front 1 differs from the selected front 2. That leaves Cancel a
    // real pending choice to drop, and the selected front must still be 2 afterwards.
    Cell<Client::UI::Theme_CardBackPageUI>(popup, 1, 0)->OnClick();
    TapObject(&Cell<Client::UI::Theme_CardFrontPageUI>(popup, 0, 0)->object());
    TapPopupNode(PopupUIType::Theme, "Cancel");
    Step(2);
    EXPECT_FALSE(IsOpen(PopupUIType::Theme));
    EXPECT_EQ(Fronts()->selectedCardFrontSkinID(), 2);
    EXPECT_TRUE(EveryCardWears(2, 1));

    QuitAndRestart();
    EXPECT_EQ(Fronts()->selectedCardFrontSkinID(), 2);
    EXPECT_TRUE(Fronts()->GetCardFrontSkinInfoByFrontSkinID(2)->isCollected());
    // Both the collected state and the count of 1 behind it must come back from the saved data.
    EXPECT_EQ(Fronts()->GetCardFrontSkinInfoByFrontSkinID(2)->WatchADCount(), 1);
    EXPECT_FALSE(Backs()->GetCardBackSkinInfoByIndex(1)->isCollected());
    EXPECT_TRUE(EveryCardWears(2, 1)) << "the resumed deal wears the kept theme";
    const auto* avatars = Client::Info::UserInfo<AvatarInfoManager>::instance();
    ASSERT_NE(avatars, nullptr);
    EXPECT_EQ(avatars->selectedAvatarInfo()->changeThemeCount(), 1) << "one confirmed change, Cancel none";
    popup = OpenThemes();
    EXPECT_EQ(popup->selectFrontSkinID(), 2);
    Shot("theme_portrait_flow");
}

// Three wins earn two backgrounds: the game page's theme mark, the tab's and the cells' marks show;
// a tap on each earned cell clears them, and they stay cleared after a restart.
TEST_F(ThemeFlow, EarnedBackgroundsCarryTheirNoticesUntilTappedAndStayClearedAfterARestart) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* statistics = Client::Info::UserInfo<GameStatisticsInfoManager>::instance();
    ASSERT_NE(statistics, nullptr);
    // Three counted wins are entered straight into the statistics, without playing three deals.
    for (int i = 0; i < 3; ++i) statistics->GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1)->ClearCountUp();
    auto* manager = Halvane::Common::GameManager::Instance();
    // The wins did not come through play, so the notices are counted by hand here, and the page is
    // refreshed below to pick up the new count.
    manager->CheckAllThemeNotify();
    ASSERT_EQ(manager->NotiBgThemeCount, 2);
    Client::UI::PageUIManager::instance()->RefreshPageByType(Client::UI::PageUIType::Game);
    Step();
    ASSERT_NE(Page()->activedUI()->themeNoticeIcon(), nullptr);
    EXPECT_TRUE(Page()->activedUI()->themeNoticeIcon()->activeInHierarchy());

    ThemePopupUI* popup = OpenThemes();
    // Tab 2 holds the backgrounds and tab 0 the card fronts, so the mark must sit on the tab with
    // something new and not on the other.
    EXPECT_TRUE(popup->activedUI()->noticeIcons()[2]->activeSelf());
    EXPECT_FALSE(popup->activedUI()->noticeIcons()[0]->activeSelf());
    ShowTab(popup, 2);
    auto* view = popup->activedUI()->page(2)->gameObject().GetComponentInChildren<engine::ScrollRect>();
    // Scrolls the list so that cells 14 and 15 can be reached by a tap, with one frame for the new
    // position to take effect.
    view->SetNormalizedPosition({0.f, 0.68f});
    Step();
    for (size_t index : {14u, 15u}) {
        auto* cell = Cell<Client::UI::Theme_GameBgPageUI>(popup, 2, index);
        ASSERT_TRUE(cell->noticeIcon()->activeSelf()) << index;
        TapObject(&cell->object());
        EXPECT_FALSE(cell->noticeIcon()->activeSelf()) << index;
    }
    // The tab's and the page's marks stand for both backgrounds together, so they are checked once
    // neither cell has a notice left.
    EXPECT_FALSE(popup->activedUI()->noticeIcons()[2]->activeSelf());
    EXPECT_FALSE(Page()->activedUI()->themeNoticeIcon()->activeInHierarchy());
    TapPopupNode(PopupUIType::Theme, "Close");
    Step(2);
    EXPECT_FALSE(IsOpen(PopupUIType::Theme));

    QuitAndRestart();
    // The taps are stored as one flag per background index. With both at 1, the count after the
    // restart must be 0 without another tap.
    EXPECT_EQ(Halvane::Common::LocalSettings::GetBgThemeNotiClicked(14), 1);
    EXPECT_EQ(Halvane::Common::LocalSettings::GetBgThemeNotiClicked(15), 1);
    EXPECT_EQ(Halvane::Common::GameManager::Instance()->NotiBgThemeCount, 0);
    EXPECT_FALSE(Page()->activedUI()->themeNoticeIcon()->activeInHierarchy());
    popup = OpenThemes();
    EXPECT_FALSE(popup->activedUI()->noticeIcons()[2]->activeSelf());
}

}  // namespace
}  // namespace app::testing
