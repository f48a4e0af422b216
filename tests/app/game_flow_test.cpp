#include "tests/app/game_flow_fixture.h"

#include "core/info/save_slot_manager.h"
#include "engine/preferences.h"
#include "engine/url_opener.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/event_agent.h"
#include "rule/game_rule_manager.h"
#include "rule/logic_agent.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "table/records/game_info_manager.h"
#include "ui/message_box_ui.h"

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
    ASSERT_TRUE(StepUntilLine("popup open KEY_CODE_TERMS_TITLE", 120));
    const uint64_t loaded = First("GameManager.Init");
    ASSERT_GT(loaded, 0u);
    EXPECT_EQ(First("Game enter Title"), loaded + 1);
    EXPECT_EQ(First("Title sign-in asked"), loaded + 1);
    EXPECT_EQ(LinesStartingWith("Title step "),
              (std::vector<std::string>{"Title step KEY_CODE_INIT_HELPER", "Title step KEY_CODE_LOAD_SDK",
                                        "Title step KEY_CODE_INIT_GAME_DATA", "Title step KEY_CODE_CHECK_POLICY"}));
    EXPECT_EQ(LinesStartingWith("Title bar "), (std::vector<std::string>{"Title bar 1/6", "Title bar 2/6", "Title bar 3/6"}));
    EXPECT_EQ(First("popup open KEY_CODE_TERMS_TITLE"), First("Title step KEY_CODE_CHECK_POLICY"));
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
    TapPopupButton(PopupUIType::Terms, 0);
    TapPopupButton(PopupUIType::Terms, 1);
    const auto* opener = dynamic_cast<const engine::RecordingUrlOpener*>(&engine::UrlOpener::Current());
    ASSERT_NE(opener, nullptr);
    EXPECT_EQ(opener->opened(),
              (std::vector<std::string>{"https://content.halvane.example/qor/ko/game_terms.html",
                                        "https://content.halvane.example/qor/ko/game_pp.html"}));
    EXPECT_TRUE(IsOpen(PopupUIType::Terms));

    rule()->SelectGameSeed(1);
    TapPopupButton(PopupUIType::Terms, 2);
    const uint64_t a = First("Title terms agreed");
    ASSERT_GT(a, 0u);
    EXPECT_FALSE(IsOpen(PopupUIType::Terms));
    EXPECT_EQ(First("popup closed KEY_CODE_TERMS_TITLE"), a);
    Step(8);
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
    EXPECT_FALSE(Has("popup open KEY_CODE_TERMS_TITLE")) << "the terms were agreed before";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(First("Play enter Play"), First("Play enter Ready") + 1);
    EXPECT_EQ(logic().UndoCount(), moves);
    EXPECT_EQ(logic().ToInfo(), position);
    EXPECT_FALSE(Has("Ready interstitial asked"));
    EXPECT_EQ(CountEvents("play_start"), plays_before) << "a resumed deal is no new play";
}

// The whole win: replayed by drags on zero timings, booked and saved at once, the result sequence
// with its popups and sounds in order, then confirm brings the next deal after the interstitial.
TEST_F(GameFlow, AWonDealPlaysTheResultSequenceAndConfirmDealsAfterTheAd) {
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

    // The sequence: all-clear, flight, fades, result popup.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1200));
    const uint64_t all_clear_closed = First("popup closed KEY_CODE_ALL_CLEAR");
    ASSERT_GT(all_clear_closed, 0u);
    EXPECT_GT(First("popup open KEY_CODE_ALL_CLEAR"), w);
    // The shipped first win animation: one card a wave, 0.05 s apart, 0.5 s after the fades.
    const uint64_t flight = First("Result flight 104 waves");
    EXPECT_EQ(flight, all_clear_closed + 18);
    EXPECT_EQ(First("popup open KEY_CODE_RESULT_TITLE"), flight + 104 * 3 + 3 + 30);
    EXPECT_EQ(LinesStartingWith("sound KEY_RESULT"),
              (std::vector<std::string>{"sound KEY_RESULT_ALL_CLEAR_KLONDIKE", "sound KEY_RESULT_START"}));
    EXPECT_FALSE(Has("popup open KEY_CODE_DAILY_RESULT"));
    EXPECT_FALSE(Has("popup open KEY_CODE_GAIN_TROPHY"));

    // Confirm: the next deal is asked for at once and begins after the interstitial.
    auto ads = std::make_shared<Client::Rule::InterstitialAdPlatformImpl>();
    ads->SetScript({Client::Rule::InterstitialAdPlatformImpl::Outcome::Shown, 4});
    program_->logicAgent().SetAdPlatform(ads);
    TapPopupButton(PopupUIType::Result, 0);
    const uint64_t c = First("Result confirm");
    ASSERT_GT(c, 0u);
    ASSERT_TRUE(StepUntilLine("Ready nextable", 60));
    const auto readies = FramesOf("Play enter Ready");
    ASSERT_EQ(readies.size(), 2u);
    EXPECT_EQ(readies[1], c + 1);
    EXPECT_EQ(ads->requestCount(), 1);
    const uint64_t x = First("Ready interstitial answered");
    ASSERT_GT(x, 0u);
    EXPECT_EQ(First("Ready nextable"), x + 1);
    ASSERT_TRUE(StepUntil([this] { return FramesOf("Play enter Play").size() == 2; }, 10));
    EXPECT_EQ(FramesOf("Play enter Play")[1], x + 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TotalPlays(), 1);
}

}  // namespace
}  // namespace app::testing
