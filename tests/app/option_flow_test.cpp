// The game page's options, games menu and help popups in the running program: every option control
// reaches its record and survives a restart; every games-menu button leads where it should.
#include "tests/app/game_flow_fixture.h"

#include <fstream>
#include <string>
#include <vector>

#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "engine/localization.h"
#include "engine/url_opener.h"
#include "records/daily_challenge_info_manager.h"
#include "rule/game_rule_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "ui/games_popup_ui.h"
#include "ui/help_popup_ui.h"
#include "ui/message_box_ui.h"
#include "ui/option_popup_ui.h"

namespace app::testing {
namespace {

using Client::Data::Definition::SpiderSuitType;
using Client::Scene::Game::FSM::GamePlayState;
using Client::UI::PopupUIType;

Client::Info::BaseGameOptionInfo* BaseOptions() {
    return Client::Info::GameOptionInfo<Client::Info::BaseGameOptionInfo>::instance();
}

// Music, sound effects, vibration, left hand, notifications: the records in that order.
std::vector<bool> BaseValues() {
    const auto* base = BaseOptions();
    return {base->isBgm(), base->isFx(), base->isVibration(), base->isLeftHand(), base->isNotification()};
}

class OptionFlow : public GameFlow {
protected:
    Client::UI::OptionPopupUI* OpenOptions() {
        GamePlayState::instance()->OnOption();
        Step();
        auto* option = Popup<Client::UI::OptionPopupUI>(PopupUIType::Option);
        EXPECT_TRUE(option && IsOpen(PopupUIType::Option));
        return option;
    }
    // The five switch rows in the order of BaseValues.
    static std::vector<Client::UI::Option_SwitchItemUI*> Rows(const Client::UI::OptionPopupUI& option) {
        const Client::UI::Option_BaseUI* base = option.activedUI()->baseUI();
        return {base->music(), base->soundEffect(), base->vibration(), base->leftHanded(),
                option.activedUI()->localizeUI()->notification()};
    }
    static std::vector<bool> Shown(const Client::UI::OptionPopupUI& option) {
        std::vector<bool> out;
        for (const auto* row : Rows(option)) out.push_back(row->toggle()->isOn());
        return out;
    }
    static std::string TitleText(const Client::UI::OptionPopupUI& option) {
        const engine::Object* title = option.activedUI()->gameObject().FindChild("Panel/Header/Title");
        return title ? title->GetComponent<engine::Text>()->text() : std::string();
    }
    static const std::vector<std::string>& Opened() {
        return dynamic_cast<const engine::RecordingUrlOpener&>(engine::UrlOpener::Current()).opened();
    }
    static Client::UI::MessageBoxUI* box() { return Client::UI::MessageBoxUI::instance(); }
    // The menu names of the run's "menu_move" events, in order.
    std::vector<std::string> MenuMoves() const {
        std::ifstream in(dir_ / "analytics.jsonl");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || json.value("name", "") != "menu_move") continue;
            for (const auto& param : json.value("params", nlohmann::json::array())) {
                if (param.is_array() && param.size() == 2 && param[0] == "menu_status" && param[1].is_string())
                    out.push_back(param[1].get<std::string>());
            }
        }
        return out;
    }
};

TEST_F(OptionFlow, EveryControlReachesItsRecordAndAllOfItIsInTheSavedDataAfterARestart) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    const std::vector<bool> start = BaseValues();
    Client::UI::OptionPopupUI* option = OpenOptions();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(Shown(*option), start);
    const std::string english_title = TitleText(*option);
    EXPECT_EQ(english_title, engine::Localization::Current()->Text("KEY_UI_OPTIONS"));

    // Each switch flipped once, as the mouse does it.
    for (const auto* row : Rows(*option)) TapObject(&row->toggle()->object());
    std::vector<bool> flipped;
    for (bool value : start) flipped.push_back(!value);
    EXPECT_EQ(BaseValues(), flipped);
    EXPECT_EQ(Shown(*option), flipped);

    // Two suits, then Korean from the drop-down: the open popup is drawn in Korean at once.
    TapObject(&option->activedUI()->suitUI()->toggles()[1].get()->object());
    EXPECT_EQ(Client::Info::GameOptionInfo<Client::Info::SpiderOptionInfo>::instance()->spiderSuitType(),
              SpiderSuitType::Suit_2);
    Client::UI::Option_LocalizeLanguageUI* chooser = option->activedUI()->localizeUI()->language();
    TapObject(&chooser->dropdown()->object());
    TapObject(chooser->dropdown()->items()[1].get());
    EXPECT_EQ(Client::Info::GameOptionInfo<Client::Info::LocalizationGameOptionInfo>::instance()->language(), "Korean");
    EXPECT_EQ(engine::Localization::Current()->CurrentLanguage(), "Korean");
    EXPECT_EQ(chooser->countryText()->text(), "한국어");
    Step();
    EXPECT_NE(TitleText(*option), english_title);
    EXPECT_EQ(TitleText(*option), engine::Localization::Current()->Text("KEY_UI_OPTIONS"));

    // The support mail and the privacy page go out through the address opener; the popup stays.
    const size_t opened = Opened().size();
    TapPopupNode(PopupUIType::Option, "CustomerCenter");
    TapPopupNode(PopupUIType::Option, "Privacy");
    ASSERT_EQ(Opened().size(), opened + 2);
    EXPECT_EQ(Opened()[opened].rfind("mailto:", 0), 0u);
    EXPECT_NE(Opened()[opened].find("Fernwick"), std::string::npos);
    EXPECT_NE(Opened()[opened].find("1.0.0"), std::string::npos) << "the app's version is in the mail";
    EXPECT_EQ(Opened()[opened + 1], "https://content.halvane.example/qor/ko/game_pp.html");
    EXPECT_TRUE(IsOpen(PopupUIType::Option));

    // Closing confirms the suit count in Korean; Yes closes and reports the change once.
    TapPopupNode(PopupUIType::Option, "Close");
    ASSERT_TRUE(box()->IsShow());
    EXPECT_EQ(LinesStartingWith("question ").back().find("KEY_"), std::string::npos) << "no raw key in the question";
    box()->OnConfirmClick();
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Option));
    EXPECT_EQ(CountEvents("mode_change"), 1);
    EXPECT_EQ(MenuMoves(), std::vector<std::string>{"settings"});

    // The normal quit path saves; a new program on the same data folder reads all of it back.
    Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
    Step(3);
    Stop();
    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 200));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BaseValues(), flipped);
    EXPECT_EQ(Client::Info::GameOptionInfo<Client::Info::SpiderOptionInfo>::instance()->spiderSuitType(),
              SpiderSuitType::Suit_2);
    EXPECT_EQ(Client::Info::GameOptionInfo<Client::Info::LocalizationGameOptionInfo>::instance()->language(), "Korean");
    EXPECT_EQ(engine::Localization::Current()->CurrentLanguage(), "Korean");
    option = OpenOptions();
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(Shown(*option), flipped);
    EXPECT_TRUE(option->activedUI()->suitUI()->toggles()[1].get()->isOn());
    EXPECT_EQ(option->activedUI()->localizeUI()->language()->dropdown()->value(), 1);
    EXPECT_EQ(TitleText(*option), engine::Localization::Current()->Text("KEY_UI_OPTIONS"));
    EXPECT_NE(TitleText(*option), english_title);
    // Nothing changed: the close closes at once.
    Back();
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Option));
    EXPECT_FALSE(box()->IsShow());
}

// The games menu's buttons in turn, each from a fresh opening.
TEST_F(OptionFlow, EveryGamesMenuButtonLeadsWhereItShould) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    const auto games = [this] {
        GamePlayState::instance()->OnGames();
        Step();
        return Popup<Client::UI::GamesPopupUI>(PopupUIType::Games);
    };
    struct Row {
        const char* button;
        PopupUIType opens;
        const char* menu;
    };
    const Row rows[] = {{"Daily", PopupUIType::DailyChallenge, "games_daily"},
                        {"Statistics", PopupUIType::Statistics, "games_stat"},
                        {"HowTo", PopupUIType::Help, "howto"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        ASSERT_NE(games(), nullptr);
        TapPopupNode(PopupUIType::Games, row.button);
        Step();
        EXPECT_FALSE(IsOpen(PopupUIType::Games));
        EXPECT_TRUE(IsOpen(row.opens));
        Client::UI::PopupUIManager::instance()->SendCloseEvent();
        Step();
        EXPECT_FALSE(IsOpen(row.opens)) << "its close is bound";
    }
    EXPECT_EQ(FramesOf("GamePlay help shown").size(), 1u);

    // The cross-promotion list is never showable here.
    Client::UI::GamesPopupUI* menu = games();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->activedUI()->otherGameButton()->activeSelf());

    // Retry is grey on a fresh deal: a tap on it does nothing.
    EXPECT_FALSE(menu->activedUI()->retryButton()->activeSelf());
    TapPopupNode(PopupUIType::Games, "RetryOff");
    EXPECT_TRUE(IsOpen(PopupUIType::Games));
    EXPECT_FALSE(box()->IsShow());
    TapPopupNode(PopupUIType::Games, "Close");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Games));

    // After a move it is live and asks first; Yes deals the same deal again.
    auto script = WinScript();
    ASSERT_TRUE(script.has_value());
    ASSERT_TRUE(Replay(*script, 1));
    ASSERT_TRUE(Settle());
    menu = games();
    ASSERT_TRUE(menu->activedUI()->retryButton()->activeSelf());
    TapPopupNode(PopupUIType::Games, "Retry");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Games)) << "closed with the question still up";
    ASSERT_TRUE(box()->IsShow());
    EXPECT_TRUE(Has("question KEY_CODE_SELECT_RETRY_MESSAGE"));
    box()->OnConfirmClick();
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(logic().UndoCount(), 0);

    // New game: a new deal.
    ASSERT_NE(games(), nullptr);
    TapPopupNode(PopupUIType::Games, "NewGame");
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 3; }, 600));
    EXPECT_FALSE(IsOpen(PopupUIType::Games));
    EXPECT_EQ(MenuMoves(), (std::vector<std::string>{"games", "games_daily", "games", "games_stat", "games", "howto", "games",
                                                     "games", "games_retry", "games", "games_new"}));
}

// The games menu's daily badge is read at every opening: shown while today is not won, gone after
// today's win with no new-game press in between.
TEST_F(OptionFlow, TheDailyBadgeGoesOnceTodayIsWon) {
    ProgramOptions options = Options();
    options.dev.allow_force_result = true;
    Boot(options);
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    GamePlayState::instance()->OnGames();
    Step();
    auto* games = Popup<Client::UI::GamesPopupUI>(PopupUIType::Games);
    ASSERT_NE(games, nullptr);
    EXPECT_TRUE(games->dailyNotiShown());
    TapPopupNode(PopupUIType::Games, "Close");
    Step();

    // Today's deal, started as the calendar starts it, and won.
    auto* days = Client::Info::UserInfo<Client::Info::User::DailyChallengeInfoManager>::instance();
    ASSERT_NE(days, nullptr);
    days->SelectDailyChallengeDayinfo(Client::Info::DateTime::Now().Date());
    rule()->ChangeModeTyoe(Client::Info::Game::GameModeType::DailyChallenge);
    Client::Rule::GameRuleManager::instance()->NewGame();
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 600));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
    TapPopupNode(PopupUIType::Result, "Close");
    // The ready state opens the menu itself.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
    EXPECT_FALSE(games->dailyNotiShown());
}

// Each of the three turned while open: the wide layout at once, the values read again; the back key
// then closes it (the options with nothing changed ask nothing).
TEST_F(OptionFlow, ATurnWhileOpenShowsTheWideLayoutAndTheBackKeyStillCloses) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    const auto layout_of = [this](PopupUIType type) -> const Client::UI::OrientationUI* {
        switch (type) {
            case PopupUIType::Games: return Popup<Client::UI::GamesPopupUI>(type)->activedUI();
            case PopupUIType::Option: return Popup<Client::UI::OptionPopupUI>(type)->activedUI();
            default: return Popup<Client::UI::HelpPopupUI>(type)->activedUI();
        }
    };
    const struct {
        PopupUIType type;
        void (GamePlayState::*open)();
    } rows[] = {{PopupUIType::Games, &GamePlayState::OnGames},
                {PopupUIType::Option, &GamePlayState::OnOption},
                {PopupUIType::Help, &GamePlayState::OnHelp}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        (GamePlayState::instance()->*row.open)();
        Step();
        ASSERT_EQ(layout_of(row.type)->orientation(), engine::ScreenOrientation::Portrait);
        if (row.type == PopupUIType::Option) BaseOptions()->SetFx(!BaseOptions()->isFx());
        platform_->SetScreenSize(kHeight, kWidth);
        Step(3);
        EXPECT_TRUE(IsOpen(row.type));
        ASSERT_NE(layout_of(row.type), nullptr);
        EXPECT_EQ(layout_of(row.type)->orientation(), engine::ScreenOrientation::LandscapeLeft);
        if (row.type == PopupUIType::Option) {
            const auto* option = Popup<Client::UI::OptionPopupUI>(row.type);
            EXPECT_EQ(option->activedUI()->baseUI()->soundEffect()->toggle()->isOn(), BaseOptions()->isFx());
        }
        Back();
        Step();
        EXPECT_FALSE(IsOpen(row.type));
        EXPECT_FALSE(box()->IsShow());
        platform_->SetScreenSize(kWidth, kHeight);
        Step(3);
    }
}

// The page's help button opens the rules; their close button closes them.
TEST_F(OptionFlow, TheHelpButtonOpensTheRulesAndTheirCloseClosesThem) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    GamePlayState::instance()->OnHelp();
    Step();
    ASSERT_TRUE(IsOpen(PopupUIType::Help));
    const auto* help = Popup<Client::UI::HelpPopupUI>(PopupUIType::Help);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->activedUI()->localize()->term(), Client::UI::Help_OrientationUI::kTerm);
    TapPopupNode(PopupUIType::Help, "Close");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Help));
}

}  // namespace
}  // namespace app::testing
