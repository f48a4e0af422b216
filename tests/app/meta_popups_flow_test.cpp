// The statistics, other-games and language popups in the real program, through the game-play
// state's handlers, each change checked in the saved data after a restart.
#include "tests/app/game_flow_fixture.h"

#include <filesystem>

#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "engine/framebuffer.h"
#include "engine/localization.h"
#include "engine/url_opener.h"
#include "records/game_statistics_info_manager.h"
#include "records/other_game_info_manager.h"
#include "records/picture_cache.h"
#include "scenes/game/fsm/game_play_state.h"
#include "ui/message_box_ui.h"
#include "ui/other_game_popup_ui.h"
#include "ui/record_text.h"
#include "ui/select_language_popup_ui.h"
#include "ui/statistics_popup_ui.h"

namespace app::testing {
namespace {

using Client::Data::Definition::SpiderSuitType;
using Client::UI::PopupUIType;
using Rows = std::vector<std::string>;

// Shared steps for the popup tests. There is no SetUp, so each test boots the program itself,
// which lets it stop and boot again to see what was saved. Pointers to popups, records and options
// belong to the running program, so the tests fetch them again after a restart.
class MetaPopupsFlow : public GameFlow {
protected:
    // The shown screenshot under artifacts/.
    void Shot(const std::string& name) {
        // The path is relative to the working directory of the run. create_directories does
        // nothing when the folder is already there, so shots can be taken in any order.
        const std::filesystem::path file = std::filesystem::current_path() / "artifacts" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(program_->Screenshot(file));
    }
    static Client::UI::MessageBoxUI& Box() { return *Client::UI::MessageBoxUI::instance(); }
    // How many log lines so far hold the text. Earlier lines stay counted, so a wait for a new one
    // takes the count first and waits for that count plus one.
    size_t Count(const std::string& text) const { return FramesOf(text).size(); }

    // From a deal at rest: `moves` of the auto player's moves, then the developer's forced win, up to
    // the result popup, which is closed; the games menu that follows is left open.
    void WinAndCloseTheResult(size_t moves) {
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // own next check.
        ASSERT_TRUE(Replay(Hints(moves), moves));
        ASSERT_TRUE(Settle());
        Step(10);
        // The permission has to be set before ForceResult, whose return value is asserted below.
        rule()->SetAllowForceResult(true);
        // Taken before the win is forced. On a second win in the same run the line is already in
        // the log, so waiting for its mere presence would end at once.
        const size_t results = Count("Play enter Result");
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Result") == results + 1; }, 60));
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
        TapPopupNode(PopupUIType::Result, "Close");
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
    }
    // The games menu's new game, up to the new deal at rest (the pre-deal ad fails to show).
    void NewGameFromTheMenu() {
        ASSERT_NE(AdsStandIn(), nullptr);
        PJ::Helper::AdsSdkStandIn::Script script;
        script.interstitial = PJ::Helper::AdsSdkStandIn::Interstitial::ShowFail;
        // The script has to be in place before NewGame is pressed, since the ad comes between the
        // press and the deal. With a failed show the flow goes straight on to the deal.
        AdsStandIn()->SetScript(script);
        // Counted before the press for the same reason as the results: the deal being left has
        // already logged this line once.
        const size_t plays = Count("Play enter Play");
        FromGamesMenu("NewGame");
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 600));
        ASSERT_TRUE(Settle());
        // The empty timing is given again for the new deal, so that moves replayed on it are
        // instant too.
        Table().SetCardSeqTimeData({});
    }
    // Changes only the option. The deal on the table keeps its suits and is still booked under
    // them; the next deal takes the new choice.
    static void ChooseSuits(SpiderSuitType suit) {
        Client::Info::GameOptionInfo<Client::Info::SpiderOptionInfo>::instance()->SetSpirderSuitType(suit);
    }
    // The live record, not a copy: a pointer kept by a test shows later bookings and resets by
    // itself. Null when there is no statistics manager.
    static const Client::Info::User::GameStatisticsInfo* Record(Client::Info::User::StatisticsType type) {
        const auto* stats = Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance();
        return stats ? stats->GetGameStatisticsInfoByStatisticsType(type) : nullptr;
    }

    Client::UI::StatisticsPopupUI* Statistics() const { return Popup<Client::UI::StatisticsPopupUI>(PopupUIType::Statistics); }
    // The shown texts from top to bottom. A missing page or list gives no rows, so a comparison
    // with six expected rows fails instead of reading through null.
    static Rows RowsOf(const Client::UI::Statistics_TabPageUI* page) {
        Rows out;
        const auto* list = page ? page->recordList() : nullptr;
        for (size_t i = 0; list && i < list->rowCount(); ++i) out.push_back(list->Row(i)->recordText()->text());
        return out;
    }
    // Page 0 is the overview over all suits, 1 is Suit1, 2 is Suit2, and 3 is the last one. It
    // reads the layout active at the time of the call, so after a turn the same index means the
    // page in the other layout.
    Rows PageRows(size_t index) const { return RowsOf(Statistics()->activedUI()->Page(index)); }
    // The rows a page must show for a record.
    static Rows Expected(const Client::Info::User::GameStatisticsInfo& r) {
        using Client::UI::RecordText;
        // The order is that of the rows on the page, and the tests rely on it: the first three are
        // plays, wins and rate, and index 5 is the best score.
        return {RecordText::Count(r.playCount()),  RecordText::Count(r.clearCount()),     RecordText::Rate(r.clearRate()),
                RecordText::Time(r.bestClearTime()), RecordText::Moves(r.bestClearMove()), RecordText::Count(r.bestScore())};
    }
    // One reset button behind the question: No changes nothing, Yes resets.
    void PressReset(const std::string& tab, bool yes) {
        // The tab comes first because Reset acts on the open page: on Suit1 it clears that suit
        // alone, on Overview it clears all of them.
        TapPopupNode(PopupUIType::Statistics, tab);
        TapPopupNode(PopupUIType::Statistics, "Reset");
        ASSERT_TRUE(Box().IsShow());
        if (yes) {
            Box().OnConfirmClick();
        } else {
            Box().OnCancelClick();
        }
        Step(2);
        EXPECT_FALSE(Box().IsShow());
    }
};

// A page without any deals. The rate with no plays is shown as 0.00%, so zero divided by zero must
// not reach the text.
const Rows kZero{"0", "0", "0.00%", "00:00", "0", "0"};

// Booked wins and losses show on the pages; one suit's reset behind its question (No, then Yes)
// zeroes that suit's resettable values only, a reset of everything answered No changes nothing, and
// after a restart the saved statistics hold the reset with every lifetime value kept. A second run
// resets everything, which survives the next restart.
TEST_F(MetaPopupsFlow, StatisticsShowTheBookedDealsAndAResetKeepsTheLifetimeValuesAcrossARestart) {
    using Client::Info::User::StatisticsType;
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});
    // One suit: a win, then a deal given up for a new one on two suits, which is won too.
    WinAndCloseTheResult(2);
    NewGameFromTheMenu();
    ASSERT_TRUE(Replay(Hints(1), 1));
    ASSERT_TRUE(Settle());
    // Chosen while the one-suit deal is still in play. Giving that deal up books a loss for Suit1,
    // which then has 2 plays and 1 win, and the deal that follows counts for Suit2.
    ChooseSuits(SpiderSuitType::Suit_2);
    NewGameFromTheMenu();
    WinAndCloseTheResult(3);
    ASSERT_TRUE(Has("Play OnGameEnd lost"));
    const auto* suit1 = Record(StatisticsType::Suit1);
    const auto* suit2 = Record(StatisticsType::Suit2);
    ASSERT_EQ(suit1->playCount(), 2);
    ASSERT_EQ(suit1->clearCount(), 1);
    ASSERT_EQ(suit2->playCount(), 1);
    ASSERT_EQ(suit2->clearCount(), 1);
    // Kept as plain numbers, because they are compared with the saved file after the program that
    // owns the records has stopped.
    const int suit2_score = suit2->bestScore();
    const int suit2_moves = suit2->bestClearMove();

    FromGamesMenu("Statistics");
    ASSERT_TRUE(IsOpen(PopupUIType::Statistics));
    EXPECT_FALSE(IsOpen(PopupUIType::Games)) << "the menu closes behind it";
    const Rows overview = PageRows(0);
    // The overview adds up the suits: 2 + 1 plays, 1 + 1 wins, and 2 of 3 is 66.67%.
    EXPECT_EQ(Rows(overview.begin(), overview.begin() + 3), (Rows{"3", "2", "66.67%"}));
    // The best score is the higher of the two suits, not their sum.
    EXPECT_EQ(overview[5], Client::UI::RecordText::Count(std::max(suit1->bestScore(), suit2_score)));
    const Rows one_suit = PageRows(1);
    EXPECT_EQ(one_suit, Expected(*suit1));
    EXPECT_EQ(Rows(one_suit.begin(), one_suit.begin() + 3), (Rows{"2", "1", "50.00%"}));
    EXPECT_EQ(PageRows(2), Expected(*suit2));
    EXPECT_GT(suit2->bestClearTime().ticks, 0) << "the win's time is booked";
    // The last page had no deal, so bookings for the other suits must not leak into it.
    EXPECT_EQ(PageRows(3), kZero);
    Shot("statistics_portrait_booked");

    // The refusal is tried first, while there are still values that a wrong reset would change.
    PressReset("Suit1", false);
    EXPECT_EQ(suit1->playCount(), 2) << "No resets nothing";
    PressReset("Suit1", true);
    EXPECT_EQ(Count("question KEY_CODE_RESET_MESSAGE"), 2u);
    EXPECT_EQ(PageRows(1), kZero) << "the popup is refreshed after the reset";
    // The overview follows the reset: with Suit1 at zero only the one play and one win of Suit2
    // remain.
    const Rows totals = PageRows(0);
    EXPECT_EQ(Rows(totals.begin(), totals.begin() + 2), (Rows{"1", "1"}));
    EXPECT_EQ(PageRows(2), Expected(*suit2));
    EXPECT_EQ(suit1->indeliblePlayCount(), 2);
    EXPECT_EQ(suit1->indelibleClearCount(), 1);
    PressReset("Overview", false);
    EXPECT_EQ(suit2->playCount(), 1);
    // Two presses have been refused and one confirmed by now, and only the confirmed one is
    // reported.
    EXPECT_EQ(CountEvents("menu_move", "menu_status", "games_stat_reset"), 1);
    // The opening is counted apart from the reset, although one name begins with the other; a
    // match on the beginning alone would give 2.
    EXPECT_EQ(CountEvents("menu_move", "menu_status", "games_stat"), 1);
    Shot("statistics_portrait_suit1_reset");
    // A turn shows the landscape layout with its own tab, filled from the same records.
    platform_->SetScreenSize(kHeight, kWidth);
    Step(2);
    // The popup stays open through the turn and only its active layout changes, so the pages are
    // read again through Statistics().
    EXPECT_EQ(Statistics()->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(PageRows(1), kZero);
    EXPECT_EQ(PageRows(2), Expected(*suit2));
    Shot("statistics_landscape_suit1_reset");
    platform_->SetScreenSize(kWidth, kHeight);
    Step(2);
    TapPopupNode(PopupUIType::Statistics, "Close");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Statistics));
    QuitAndStop();

    Boot();
    // The last deal was won and closed, so the program comes back at Ready with the games menu.
    // With a deal under way it would come back in Play, as in the language test.
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
    Step(2);
    const nlohmann::json saved = SavedRecords();
    ASSERT_TRUE(saved.is_object());
    const nlohmann::json& s1 = saved.at("GameStatistics").at("statistics_Suit1");
    // The values a reset clears. The best score and moves belong to the same set as the counts,
    // while the indelible ones below are stored under their own keys.
    for (const char* key : {"play_count", "clear_count", "best_clear_move", "best_score"}) EXPECT_EQ(s1.at(key), 0) << key;
    EXPECT_EQ(s1.at("best_clear_time"), "00:00:00");
    EXPECT_EQ(s1.at("play_time"), "00:00:00");
    EXPECT_EQ(s1.at("indelible_play_count"), 2);
    EXPECT_EQ(s1.at("indelible_clear_count"), 1);
    EXPECT_NE(s1.at("indelible_best_clear_time"), "00:00:00");
    EXPECT_GT(s1.at("indelible_best_score").get<int>(), 0);
    const nlohmann::json& s2 = saved.at("GameStatistics").at("statistics_Suit2");
    EXPECT_EQ(s2.at("play_count"), 1);
    EXPECT_EQ(s2.at("clear_count"), 1);
    EXPECT_EQ(s2.at("best_score"), suit2_score);
    EXPECT_EQ(s2.at("best_clear_move"), suit2_moves);

    // Everything, this time confirmed: every page zero; the lifetime values stay.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 10));
    FromGamesMenu("Statistics");
    // Read through a fresh record: the saved Suit2 values must have reached both the record and
    // the page before they are cleared.
    EXPECT_EQ(PageRows(2), Expected(*Record(StatisticsType::Suit2)));
    PressReset("Overview", true);
    for (size_t page = 0; page < 4; ++page) EXPECT_EQ(PageRows(page), kZero) << page;
    Shot("statistics_portrait_all_reset");
    Back();
    EXPECT_FALSE(IsOpen(PopupUIType::Statistics)) << "the back key closes it";
    QuitAndStop();

    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
    Step(2);
    const nlohmann::json after = SavedRecords().at("GameStatistics");
    for (const char* member : {"statistics_Suit1", "statistics_Suit2", "statistics_Suit4"}) {
        EXPECT_EQ(after.at(member).at("play_count"), 0) << member;
        EXPECT_EQ(after.at(member).at("clear_count"), 0) << member;
    }
    // Suit1 has now been through two resets and Suit2 through one, and both still hold their
    // lifetime plays.
    EXPECT_EQ(after.at("statistics_Suit1").at("indelible_play_count"), 2);
    EXPECT_EQ(after.at("statistics_Suit2").at("indelible_play_count"), 1);
    EXPECT_EQ(after.at("statistics_Suit2").at("indelible_best_score"), suit2_score);
}

// A fixed cross-promotion list with its pictures in the cache folder: the entry without an icon gets
// no cell; a tap opens the entry's Android store link and reports it; a hostile link is refused and
// reported nowhere; an id without an entry does nothing; closing returns to the table.
TEST_F(MetaPopupsFlow, OtherGamesOpenTheChosenStoreLinkAndRefuseAHostileOne) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* list = dynamic_cast<Client::Info::User::OtherGameInfoManagerImpl*>(Client::Info::User::OtherGameInfoManagerImpl::instance());
    ASSERT_NE(list, nullptr);
    // Builds one list entry whose picture addresses follow from its id. Both download flags are
    // true for every entry, even for the one whose icon file is left out below.
    const auto entry = [](int id, const std::string& title, const std::string& link) {
        const std::string base = "https://cdn.example.test/promo/game" + std::to_string(id);
        return nlohmann::json{{"other_game_id", id},           {"main_image_url", base + "_main.png"},
                              {"icon_image_url", base + "_icon.png"}, {"game_title", title},
                              {"aos_market_url", link},         {"ios_markget_url", "https://apps.example.test/" + std::to_string(id)},
                              {"success_download_main_image", true}, {"success_download_icon_image", true}};
    };
    const nlohmann::json document{{"id_count", 3},
                                  {"showable", true},
                                  {"other_game_list",
                                   {entry(1, "Solitaire Garden", "https://play.example.test/store/apps/details?id=garden"),
                                    entry(2, "Shady Game", "javascript:alert(1)"),
                                    entry(3, "Iconless", "https://play.example.test/store/apps/details?id=iconless")}}};
    // The file name is derived from the address, so the address has to match the entry's exactly
    // for the picture to be found.
    const auto picture = [](const std::string& url, engine::Color color) {
        engine::Framebuffer pixels(96, 48);
        pixels.Clear(color);
        ASSERT_TRUE(engine::SavePng(pixels, Client::Info::User::PictureCache::FilePath(url)));
    };
    ASSERT_TRUE(Client::Info::User::PictureCache::EnsureFolder());
    for (int id : {1, 2, 3}) picture("https://cdn.example.test/promo/game" + std::to_string(id) + "_main.png", {0.85f, 0.4f, 0.1f, 1.f});
    // Id 3 gets a main picture but no icon, which is what keeps it out of the cells.
    for (int id : {1, 2}) picture("https://cdn.example.test/promo/game" + std::to_string(id) + "_icon.png", {0.1f, 0.4f, 0.85f, 1.f});
    // The entries have to be loaded before LoadImage, which works on the pictures they name.
    ASSERT_TRUE(list->LoadFromJsonData(&document));
    list->LoadImage();
    ASSERT_TRUE(list->isShowable());

    FromGamesMenu("OtherGames");
    auto* popup = Popup<Client::UI::OtherGamePopupUI>(PopupUIType::OtherGame);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(IsOpen(PopupUIType::OtherGame));
    Client::UI::OhterGame_GameListUI* cells = popup->activedUI()->listUI();
    // Three entries less the one without an icon.
    ASSERT_EQ(cells->shownCount(), 2u);
    EXPECT_EQ(cells->Item(0)->nameText()->text(), "Solitaire Garden");
    EXPECT_EQ(cells->Item(1)->nameText()->text(), "Shady Game");
    Shot("other_game_portrait_game");
    platform_->SetScreenSize(kHeight, kWidth);
    Step(2);
    // Each layout has its own list, so the pointer from before the turn would still lead to the
    // portrait cells.
    cells = popup->activedUI()->listUI();
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    ASSERT_EQ(cells->shownCount(), 2u) << "the turn rebuilds the list";
    Shot("other_game_landscape_game");

    // The cast to a reference throws when another opener is installed, so the test cannot go on to
    // open real links.
    auto& opener = dynamic_cast<engine::RecordingUrlOpener&>(engine::UrlOpener::Current());
    opener.Clear();
    // A starting count, since only the increase caused by the second tap matters.
    const int refused = opener.refusedCount();
    TapObject(&cells->Item(0)->object());
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://play.example.test/store/apps/details?id=garden"}));
    // The reported position counts cells from 0 and is not the entry's id: the first cell holds id
    // 1 and reports "0".
    EXPECT_EQ(CountEvents("other_games", "banner_position", "0"), 1);
    TapObject(&cells->Item(1)->object());
    EXPECT_EQ(opener.opened().size(), 1u) << "the hostile link is not opened";
    EXPECT_EQ(opener.refusedCount(), refused + 1);
    EXPECT_EQ(CountEvents("other_games", "banner_position", "1"), 0) << "nor reported as chosen";
    popup->OnSelectOtherGameClick(99);
    EXPECT_EQ(opener.opened().size(), 1u);
    EXPECT_EQ(CountEvents("menu_move", "menu_status", "games_other"), 1);

    TapPopupNode(PopupUIType::OtherGame, "Close");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::OtherGame));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(AtRest()) << "back at the table";
}

// The language popup, opened by type and bound as the option's chooser is: a tap changes the
// language, the list marks it, and the choice survives a restart.
TEST_F(MetaPopupsFlow, TheLanguagePopupChangesTheLanguageAndTheChoiceSurvivesARestart) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* option = Client::Info::GameOptionInfo<Client::Info::LocalizationGameOptionInfo>::instance();
    ASSERT_NE(option, nullptr);
    const std::string before = option->language();
    auto* popup = Popup<Client::UI::SelectLanguagePopupUI>(PopupUIType::SelectLanguage);
    ASSERT_NE(popup, nullptr);
    // Bound before the popup opens. The option is changed first and the popup refreshed after it,
    // so that the mark is drawn from the new language.
    popup->onSelectLanguage = [popup](const std::string& language) {
        Client::Info::GameOptionInfo<Client::Info::LocalizationGameOptionInfo>::instance()->SetLanguage(language);
        popup->Refresh();
    };
    popup->onClose = [] { Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::SelectLanguage); };
    Client::UI::PopupUIManager::instance()->OpenPopupUI(PopupUIType::SelectLanguage, Client::Base::Params::empty());
    Step();
    const auto& rows = popup->activedUI()->listUI()->rows();
    ASSERT_GE(rows.size(), 3u);
    // The target must differ from the current language, or the checks would pass without any
    // change: from Korean it is Japanese, from anything else Korean.
    const std::string target = before == "Korean" ? "Japanese" : "Korean";
    Client::UI::SelectLanguage_ListItemUI* row = nullptr;
    for (const auto& ref : rows) {
        if (ref.get()->language() == target) row = ref.get();
    }
    ASSERT_NE(row, nullptr);
    TapObject(&row->object());
    Step();
    EXPECT_EQ(option->language(), target);
    // The option alone is not enough: the running texts come from the engine's localization, which
    // has to follow within the frame stepped after the tap.
    EXPECT_EQ(engine::Localization::Current()->CurrentLanguage(), target) << "the program applies the option";
    // The row found before the tap is asked again, so Refresh has to update the rows in place
    // rather than replace them.
    EXPECT_TRUE(row->selectImage()->activeSelf());
    Shot("language_portrait_game");
    Back();
    EXPECT_FALSE(IsOpen(PopupUIType::SelectLanguage));
    QuitAndStop();

    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 300));
    // The option is fetched anew, so this reads what was loaded at the start and not the object
    // that the tap changed.
    EXPECT_EQ(Client::Info::GameOptionInfo<Client::Info::LocalizationGameOptionInfo>::instance()->language(), target);
    EXPECT_EQ(engine::Localization::Current()->CurrentLanguage(), target);
}

}  // namespace
}  // namespace app::testing
