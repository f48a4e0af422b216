#include "tests/app/game_flow_fixture.h"

#include <cmath>

#include "core/base/app_helper.h"
#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "core/info/save_slot_manager.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/url_opener.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "records/game_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/game_title_state.h"
#include "rule/event_agent.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "table/records/game_info_manager.h"
#include "ui/daily_challenge_popup_ui.h"
#include "ui/message_box_ui.h"
#include "ui/option_popup_ui.h"

namespace app::testing {
namespace {

using Client::UI::PopupUIType;

int TotalPlays() {
    const auto* stats = Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance();
    int total = 0;
    for (auto type : {Client::Info::User::StatisticsType::Suit1, Client::Info::User::StatisticsType::Suit2,
                      Client::Info::User::StatisticsType::Suit4}) {
        if (const auto* s = stats ? stats->GetGameStatisticsInfoByStatisticsType(type) : nullptr) total += s->playCount();
    }
    return total;
}

int Clears(Client::Info::User::StatisticsType type) {
    const auto* stats = Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance();
    const auto* s = stats ? stats->GetGameStatisticsInfoByStatisticsType(type) : nullptr;
    return s ? s->clearCount() : -1;
}

// Fresh install to the first deal: the step texts and bar in order, the terms popup with the quit
// question over it, and after the agreement the frames of each transition.
TEST_F(GameFlow, FreshInstallRunsTheStepsStopsAtTheTermsAndDealsWithoutAnAd) {
    Boot();
    ASSERT_TRUE(StepUntilLine("Title terms shown", 120));
    const uint64_t loaded = First("GameManager.Init");
    ASSERT_GT(loaded, 0u);
    EXPECT_EQ(First("Game enter Title"), loaded + 1);
    EXPECT_EQ(First("Title sign-in asked"), loaded + 1);
    EXPECT_EQ(LinesStartingWith("Title step "),
              (std::vector<std::string>{"Title step KEY_CODE_INIT_HELPER", "Title step KEY_CODE_LOAD_SDK",
                                        "Title step KEY_CODE_INIT_GAME_DATA", "Title step KEY_CODE_CHECK_POLICY"}));
    EXPECT_EQ(LinesStartingWith("Title bar "), (std::vector<std::string>{"Title bar 1/6", "Title bar 2/6", "Title bar 3/6"}));
    EXPECT_EQ(First("Title terms shown"), First("Title step KEY_CODE_CHECK_POLICY"));
    Step(30);
    EXPECT_TRUE(IsOpen(PopupUIType::Terms));
    EXPECT_FALSE(Has("Title bar 4/6")) << "the terms wait has no bound";

    // Escape: the quit question over the terms; cancel returns to them.
    Back();
    auto* box = Client::UI::MessageBoxUI::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsShow());
    EXPECT_TRUE(Has("question KEY_CODE_QUIT_GAME_MESSAGE"));
    box->OnCancelClick();
    Step();
    EXPECT_FALSE(box->IsShow());
    EXPECT_TRUE(IsOpen(PopupUIType::Terms));
    EXPECT_FALSE(Has("quit confirmed"));

    // The read links open the two pages and leave the popup open.
    auto* terms = Popup<Client::UI::TermsPopupUI>(PopupUIType::Terms);
    ASSERT_NE(terms, nullptr);
    TapObject(terms->termsUI()->gameObject().FindChild("Read"));
    TapObject(terms->privacyUI()->gameObject().FindChild("Label"));
    const auto* opener = dynamic_cast<const engine::RecordingUrlOpener*>(&engine::UrlOpener::Current());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{"https://content.halvane.example/qor/ko/game_terms.html",
                                        "https://content.halvane.example/qor/ko/game_pp.html"}));
    EXPECT_TRUE(IsOpen(PopupUIType::Terms));

    rule()->SelectGameSeed(1);
    AgreeTerms();
    const uint64_t a = First("Title terms agreed");
    ASSERT_GT(a, 0u);
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Terms)) << "agreeing closes the terms";
    Step(7);
    EXPECT_EQ(First("Title bar 4/6"), a + 1);
    EXPECT_EQ(First("Title step KEY_CODE_INIT_PLUGIN"), a + 1);
    EXPECT_EQ(First("Title bar 5/6"), a + 2);
    EXPECT_EQ(First("Title success"), a + 2);
    EXPECT_FALSE(Has("Title bar 6/6"));
    EXPECT_EQ(First("Game enter GamePlay"), a + 4);
    EXPECT_EQ(First("Play enter Ready"), a + 4);
    EXPECT_EQ(First("Play enter Play"), a + 5);
    EXPECT_EQ(First("GamePlay OnGameStart"), a + 5);
    EXPECT_TRUE(program_->preferences().GetInt("GOSPOLICY", 0) != 0);
    // The first deal: no ad, no games menu.
    EXPECT_FALSE(Has("Ready interstitial asked"));
    EXPECT_FALSE(IsOpen(PopupUIType::Games));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(logic().UndoCount(), 0);
}

// A returning player: no terms; a deal ended mid-way by the window's close resumes at the same move,
// with no ad and no new deal.
TEST_F(GameFlow, AClosedWindowResumesTheSameDealAtTheSameMove) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});
    auto script = WinScript();
    ASSERT_TRUE(script.has_value());
    ASSERT_TRUE(Replay(*script, 5));
    ASSERT_TRUE(Settle());
    const std::string position = logic().ToInfo();
    const int moves = logic().UndoCount();
    const int plays_before = CountEvents("play_start");
    EXPECT_EQ(plays_before, 1);
    Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
    Step(3);
    Stop();

    Boot();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 200));
    EXPECT_FALSE(Has("Title terms shown")) << "the terms were agreed before";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(First("Play enter Play"), First("Play enter Ready") + 1);
    EXPECT_EQ(logic().UndoCount(), moves);
    EXPECT_EQ(logic().ToInfo(), position);
    EXPECT_FALSE(Has("Ready interstitial asked"));
    EXPECT_EQ(CountEvents("play_start"), plays_before) << "a resumed deal is no new play";
}

// The whole win: replayed by drags on zero timings, booked and saved at once (a kill right after it
// restarts with the win booked and no resume), the result sequence
// with its popups and sounds in order, then confirm brings the next deal after the interstitial.
TEST_F(GameFlow, AWonDealIsBookedAtOncePlaysTheResultSequenceAndConfirmDealsAfterTheAd) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});
    auto script = WinScript();
    ASSERT_TRUE(script.has_value()) << "the auto player did not win the deal";
    ASSERT_TRUE(Replay(*script, script->size()));
    ASSERT_TRUE(StepUntilLine("Play enter Result", 300));
    const uint64_t w = First("Play OnGameEnd clear");
    ASSERT_GT(w, 0u);
    EXPECT_EQ(First("GamePlay OnGameEnd clear"), w);
    EXPECT_EQ(First("booked win 1"), w);
    // Saved at the end of the deal and once more after the booking.
    EXPECT_EQ(FramesOf("game save"), (std::vector<uint64_t>{w, w}));
    EXPECT_EQ(First("Play enter Result"), w + 1);
    EXPECT_EQ(Clears(Client::Info::User::StatisticsType::Suit1), 1);
    EXPECT_FALSE(Client::Info::GameInfoManager::instance()->isCreated());
    // What a kill during the win sequence leaves on disk.
    const std::filesystem::path killed = dir_ / "killed";
    std::filesystem::create_directories(killed);
    std::filesystem::copy_file(dir_ / "prefs.json", killed / "prefs.json");

    // The sequence: all-clear, flight, fades, result popup. Mid-flight the back key does nothing.
    ASSERT_TRUE(StepUntilLine("Result flight 104 waves", 600));
    Step(40);
    int flying = 0;
    const auto* cards = Client::Object::CardManager::instance();
    for (int i = 0; i < cards->GetCountOfCard(); ++i) {
        flying += cards->GetCardByIndex(i)->IsCurrStateType(Client::Object::CardStateType::MovePath) ? 1 : 0;
    }
    EXPECT_GT(flying, 0) << "cards fly along the win path";
    const std::filesystem::path shot = std::filesystem::current_path() / "artifacts" / "game_portrait_card_flight.png";
    std::filesystem::create_directories(shot.parent_path());
    EXPECT_TRUE(program_->Screenshot(shot));
    {
        // The picture: the last card sent off is drawn where it flies, away from its pile, over the
        // table's green.
        const Client::Object::Card* newest = nullptr;
        for (int i = 0; i < cards->GetCountOfCard(); ++i) {
            const Client::Object::Card* card = cards->GetCardByIndex(i);
            if (card->IsCurrStateType(Client::Object::CardStateType::MovePath)) newest = card;
        }
        ASSERT_NE(newest, nullptr);
        const engine::Vector2 at = ScreenOf(newest->position());
        const engine::Vector2 size = newest->slot() ? newest->slot()->slotSize() : engine::Vector2{64.f, 89.f};
        const engine::Vector2 corner = ScreenOf(newest->position() + engine::Vector3{size.x / 200.f, size.y / 200.f, 0.f});
        const engine::Vector2 half{std::abs(corner.x - at.x) * 0.6f, std::abs(corner.y - at.y) * 0.6f};
        ASSERT_GT(half.x, 4.f);
        if (newest->slot()) {
            const engine::Vector2 pile = ScreenOf(newest->slot()->position());
            EXPECT_GT(std::abs(at.x - pile.x) + std::abs(at.y - pile.y), 2.f * half.y) << "the card has left its pile";
        }
        EXPECT_GT(ShareOfLightPixels(at, half), 0.5f) << "a card face where the flying card is";
        const auto table = program_->engine().framebuffer().At(kWidth * 4 / 5, kHeight / 4);
        EXPECT_GT(table.g, table.r);
        EXPECT_GT(table.g, table.b);
        EXPECT_GT(table.g, 40) << "the table's green, not a black frame";
        EXPECT_LT(ShareOfLightPixels({kWidth * 0.8f, kHeight * 0.25f}, {20.f, 20.f}), 0.05f);
    }
    Back();
    EXPECT_FALSE(Has("question KEY_CODE_QUIT_GAME_MESSAGE"));
    EXPECT_FALSE(Has("GamePlay back key"));
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1200));
    const uint64_t all_clear_closed = First("Result all-clear closed");
    ASSERT_GT(all_clear_closed, 0u);
    EXPECT_GT(First("Result all-clear shown"), w);
    // The shipped first win animation: one card a wave, 0.05 s apart, 0.5 s after the fades.
    const uint64_t flight = First("Result flight 104 waves");
    // The close is raised a frame before the popup leaves the screen.
    EXPECT_EQ(flight, all_clear_closed + 19);
    EXPECT_EQ(First("Result popup shown"), flight + 104 * 3 + 3 + 30);
    EXPECT_EQ(LinesStartingWith("sound KEY_RESULT"),
              (std::vector<std::string>{"sound KEY_RESULT_ALL_CLEAR_KLONDIKE", "sound KEY_RESULT_START"}));
    EXPECT_FALSE(Has("Result daily result shown"));
    EXPECT_FALSE(Has("Result trophy shown"));

    // Confirm: the next deal is asked for at once and begins after the interstitial.
    PJ::Helper::AdsSdkStandIn* ads = AdsStandIn();
    ASSERT_NE(ads, nullptr);
    PJ::Helper::AdsSdkStandIn::Script ad_script;
    ad_script.interstitial_frames = 4;
    ads->SetScript(ad_script);
    const int shown_before = ads->CallCount("ShowInterstitial");
    TapPopupNode(PopupUIType::Result, "Confirm");
    const uint64_t c = First("Result confirm");
    ASSERT_GT(c, 0u);
    ASSERT_TRUE(StepUntilLine("Ready nextable", 60));
    const auto readies = FramesOf("Play enter Ready");
    ASSERT_EQ(readies.size(), 2u);
    EXPECT_EQ(readies[1], c + 1);
    EXPECT_EQ(ads->CallCount("ShowInterstitial"), shown_before + 1);
    const uint64_t x = First("Ready interstitial answered");
    ASSERT_GT(x, 0u);
    EXPECT_EQ(First("Ready nextable"), x + 1);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 10));
    EXPECT_EQ(FramesOf("Play enter Play")[1], x + 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TotalPlays(), 1);

    // Restarted from the killed run: the win is booked and the finished deal does not resume; the
    // player picks the next deal from the games menu.
    ProgramOptions restart = Options();
    restart.data_dir = killed;
    Boot(restart);
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 200));
    Step(2);
    EXPECT_EQ(Clears(Client::Info::User::StatisticsType::Suit1), 1);
    EXPECT_EQ(TotalPlays(), 1);
    EXPECT_FALSE(Has("Play enter Play"));
    EXPECT_TRUE(IsOpen(PopupUIType::Games));
    EXPECT_FALSE(Client::Info::GameInfoManager::instance()->isCreated());
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::GamePlayState;
using Client::UI::PopupUIType;

int HintCredits() {
    const auto* avatars = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance();
    const auto* profile = avatars ? avatars->selectedAvatarInfo() : nullptr;
    return profile ? profile->HintCountAD() : -1;
}

// The desktop's Escape in play: the quit question, which a second Escape cancels; over a popup it
// asks the popup to close; a hint without credits asks for a video whose reward gives five.
TEST_F(GameFlow, EscapeAndTheHintCreditsDuringPlay) {
    Boot();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* box = Client::UI::MessageBoxUI::instance();
    ASSERT_NE(box, nullptr);

    Back();
    EXPECT_TRUE(box->IsShow());
    EXPECT_EQ(FramesOf("question KEY_CODE_QUIT_GAME_MESSAGE").size(), 1u);
    Back();
    EXPECT_FALSE(box->IsShow());
    EXPECT_FALSE(Has("quit confirmed"));

    GamePlayState::instance()->OnGames();
    Step();
    EXPECT_TRUE(IsOpen(PopupUIType::Games));
    Back();
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Games));
    EXPECT_EQ(FramesOf("question KEY_CODE_QUIT_GAME_MESSAGE").size(), 1u) << "a popup was open: no question";

    ASSERT_EQ(HintCredits(), 0);
    GamePlayState::instance()->OnHint();
    EXPECT_TRUE(Has("question KEY_AD_HINT"));
    ASSERT_TRUE(box->IsShow());
    box->OnConfirmClick();
    ASSERT_TRUE(StepUntilLine("hint credits +5", 600));
    EXPECT_EQ(HintCredits(), 5);
    GamePlayState::instance()->OnHint();
    Step();
    EXPECT_EQ(HintCredits(), 4);
    EXPECT_TRUE(IsOpen(PopupUIType::Hint));

    // The suit count: stored at once, confirmed at close; No restores it and keeps the popup open.
    using Client::Data::Definition::SpiderSuitType;
    auto* suits = Client::Info::GameOptionInfo<Client::Info::SpiderOptionInfo>::instance();
    ASSERT_NE(suits, nullptr);
    ASSERT_EQ(suits->spiderSuitType(), SpiderSuitType::Suit_1);
    GamePlayState::instance()->OnOption();
    Step();
    auto* option = Popup<Client::UI::OptionPopupUI>(PopupUIType::Option);
    ASSERT_NE(option, nullptr);
    const auto suit_toggle = [option](int index) { return option->activedUI()->suitUI()->toggles()[index].get(); };
    TapObject(&suit_toggle(1)->object());
    EXPECT_EQ(suits->spiderSuitType(), SpiderSuitType::Suit_2);
    TapPopupNode(PopupUIType::Option, "Close");
    ASSERT_TRUE(box->IsShow());
    {
        const engine::Localization* texts = engine::Localization::Current();
        std::string expected = texts->Text("KEY_CODE_SELECT_SUIT_MESSAGE");
        expected.replace(expected.find("{0}"), 3, texts->Text("KEY_CODE_Suit_2"));
        EXPECT_TRUE(Has("question " + expected)) << ::testing::PrintToString(LinesStartingWith("question"));
    }
    box->OnCancelClick();
    Step();
    EXPECT_EQ(suits->spiderSuitType(), SpiderSuitType::Suit_1);
    EXPECT_TRUE(suit_toggle(0)->isOn()) << "the old count is shown again";
    EXPECT_FALSE(suit_toggle(1)->isOn());
    EXPECT_TRUE(IsOpen(PopupUIType::Option));
    TapObject(&suit_toggle(2)->object());
    TapPopupNode(PopupUIType::Option, "Close");
    box->OnConfirmClick();
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Option));
    EXPECT_EQ(suits->spiderSuitType(), SpiderSuitType::Suit_4);
    EXPECT_EQ(CountEvents("mode_change"), 1);
    EXPECT_EQ(logic().UndoCount(), 0) << "the deal in play is not touched";
    suits->SetSpirderSuitType(SpiderSuitType::Suit_1);
    // An unchanged count closes at once.
    GamePlayState::instance()->OnOption();
    Step();
    TapPopupNode(PopupUIType::Option, "Close");
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::Option));
    EXPECT_FALSE(box->IsShow());

    // The daily calendar: a day before the first month only warns; today starts a daily deal.
    GamePlayState::instance()->OpenDailyChallengePopup();
    auto* daily = Popup<Client::UI::DailyChallengePopupUI>(PopupUIType::DailyChallenge);
    ASSERT_NE(daily, nullptr);
    daily->onPlay(Client::Info::DateTime{2017, 12, 31, 0, 0, 0});
    EXPECT_TRUE(Has("warning KEY_CODE_NOT_MOVE_PREV_MONTH"));
    EXPECT_TRUE(IsOpen(PopupUIType::DailyChallenge));
    box->OnConfirmClick();
    daily->onPlay(Client::Info::DateTime::Now().Date());
    Step();
    EXPECT_FALSE(IsOpen(PopupUIType::DailyChallenge));
    EXPECT_EQ(rule()->selectedModeType(), Client::Info::Game::GameModeType::DailyChallenge);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 1200));
    EXPECT_TRUE(Has("Play OnGameEnd lost")) << "the running deal ended as a play";
    ASSERT_TRUE(Settle());

    // Tall to wide and back: the table is re-laid once per turn and stays in step.
    platform_->SetScreenSize(kHeight, kWidth);
    Step(3);
    EXPECT_EQ(FramesOf("GamePlay turn").size(), 1u);
    platform_->SetScreenSize(kWidth, kHeight);
    Step(3);
    EXPECT_EQ(FramesOf("GamePlay turn").size(), 2u);
    // Without the developer settings a forced win is refused.
    EXPECT_FALSE(rule()->ForceResult());
}

// With --dev: the pre-deal ad and the hint video are skipped and the forced win is booked; closing its
// result popup opens the games menu with the top bar faded.
TEST_F(GameFlow, TheDeveloperSettingsForceAWinAndSkipTheVideosAndAClosedResultOpensTheGamesMenu) {
    ProgramOptions options = Options();
    options.dev = Client::Base::DeveloperSettings::AllOn();
    Boot(options);
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    EXPECT_GT(program_->services().appHelper().testDeviceIDs().size(), 0u);
    GamePlayState::instance()->OnHint();
    EXPECT_FALSE(Has("question KEY_AD_HINT"));
    EXPECT_EQ(HintCredits(), 5);
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntilLine("Play enter Result", 60));
    EXPECT_TRUE(Has("booked win 1"));

    // Closing the result popup asks for no deal: the games menu opens the frame after and the top bar
    // stays faded; its new game then begins at once (no pre-deal ad inside the editor).
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
    TapPopupNode(PopupUIType::Result, "Close");
    const uint64_t c = First("Result close");
    ASSERT_GT(c, 0u);
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
    EXPECT_EQ(First("GamePlay games shown"), c + 1);
    EXPECT_EQ(FramesOf("Play enter Ready").back(), c + 1);
    Step(40);
    const auto* layout = GamePlayState::instance()->gamePage()->activedUI();
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isFadedCanvas()) << "the top bar stays faded";
    EXPECT_FALSE(Has("Ready nextable"));
    TapPopupNode(PopupUIType::Games, "NewGame");
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 10));
    EXPECT_FALSE(Has("Ready interstitial asked"));
    ASSERT_TRUE(Settle());
}

// On Android the back key in play asks for the exit ad, never the quit question; at the title it
// still asks whether to quit.
TEST_F(GameFlow, OnAndroidTheBackKeyInPlayAsksForTheExitAd) {
    ProgramOptions options = Options();
    options.platform = engine::PlatformKind::Android;
    Boot(options);
    ASSERT_TRUE(StepUntilLine("Title terms shown", 200));
    // Signed in on a phone: the cloud load runs before the steps; a second load notice reruns nothing.
    EXPECT_LT(IndexOf("Title sign-in ok"), IndexOf("Title cloud load ok"));
    EXPECT_LT(IndexOf("Title cloud load ok"), IndexOf("Title step KEY_CODE_INIT_HELPER"));
    Client::Scene::Game::FSM::GameTitleState::instance()->LoadCompleted(false);
    Step(2);
    EXPECT_EQ(FramesOf("Title step KEY_CODE_INIT_HELPER").size(), 1u);
    EXPECT_TRUE(Halvane::Common::GameManager::Instance()->CloudLoaded()) << "the first answer stands";
    Back();
    EXPECT_EQ(FramesOf("question KEY_CODE_QUIT_GAME_MESSAGE").size(), 1u);
    Client::UI::MessageBoxUI::instance()->OnCancelClick();
    AgreeTerms();
    ASSERT_TRUE(StepUntilLine("Play enter Play", 20));
    ASSERT_TRUE(Settle());
    Back();
    EXPECT_EQ(program_->services().exitAdRequests(), 1);
    EXPECT_TRUE(Has("service prepareInterstitialAd interstitial interstitialhandler"));
    EXPECT_EQ(FramesOf("question KEY_CODE_QUIT_GAME_MESSAGE").size(), 1u);
}

}  // namespace
}  // namespace app::testing

namespace app::testing {
namespace {

// An app helper that never answers: its start callback never comes and the SDKs never finish.
class SilentAppHelper final : public Client::Base::AppHelper {
public:
    void InitHelper(bool, std::function<void()> callback) override { kept_ = std::move(callback); }
    bool DevMode() const override { return false; }
    void Add_AdsTestDeviceIDs(const std::vector<std::string>&) override {}
    void LoadSDK() override {}
    bool LoadSdkComplete() const override { return false; }
    // A late answer, after the wait gave up.
    void AnswerLate() {
        if (kept_) kept_();
    }

private:
    std::function<void()> kept_;
};

// Each start-up wait on an outside answer ends after 10 s of unscaled time; a late answer is ignored.
TEST_F(GameFlow, AnAppHelperThatNeverAnswersHoldsEachStepForItsBoundOnly) {
    Boot();
    SilentAppHelper silent;
    Client::Base::AppHelper::SetCurrent(&silent);
    struct Restore {
        ~Restore() { Client::Base::AppHelper::SetCurrent(nullptr); }
    } restore;
    ASSERT_TRUE(StepUntilLine("Title step KEY_CODE_INIT_HELPER", 60));
    const uint64_t start = First("Title step KEY_CODE_INIT_HELPER");
    ASSERT_TRUE(StepUntilLine("Title bar 2/6", 1300));
    // 600 frames of waiting for the start, one frame after it, 600 for the SDKs.
    EXPECT_NEAR(static_cast<double>(First("Title bar 1/6")), static_cast<double>(start + 601), 2.0);
    EXPECT_NEAR(static_cast<double>(First("Title bar 2/6")), static_cast<double>(First("Title bar 1/6") + 600), 2.0);
    silent.AnswerLate();
    ASSERT_TRUE(StepUntilLine("Title terms shown", 10));
    EXPECT_EQ(FramesOf("Title step KEY_CODE_LOAD_SDK").size(), 1u);
}

}  // namespace
}  // namespace app::testing
