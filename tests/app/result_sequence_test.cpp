#include "tests/app/game_flow_fixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "rule/game_rule_manager.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/play_fsm.h"
#include "scenes/game/fsm/play/result_state.h"
#include "services/review.h"
#include "services/service_environment.h"
#include "table/records/game_info_manager.h"
#include "table/records/game_result.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Info::User::StatisticsType;
using Client::UI::PopupUIType;
using engine::PlatformKind;
using PJ::Helper::ReviewSdkStandIn;
namespace Play = Client::Scene::Game::FSM::Play;

Client::Info::User::GameStatisticsInfo* Statistics(StatisticsType type = StatisticsType::Suit1) {
    auto* stats = Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance();
    return stats ? stats->GetGameStatisticsInfoByStatisticsType(type) : nullptr;
}

// Wins by the developer's forced result; the sequence runs on the shipped timings.
class ResultSequence : public GameFlow {
protected:
    void BootToPlay(PlatformKind platform = PlatformKind::Other) {
        ProgramOptions options = Options();
        options.platform = platform;
        options.dev.allow_force_result = true;
        Boot(options);
        AgreeToPlay();
        ASSERT_TRUE(Settle());
    }
    void WinToResultPopup() {
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 2000));
    }
    size_t Count(const std::string& text) const { return FramesOf(text).size(); }
    static Play::PlayFSM* play() { return Play::PlayFSM::instance(); }
};

// --- the store review after the result popup ---------------------------------------------------

enum class Review { NotDue, Ok, RequestNever, LaunchError };

struct ReviewRow {
    const char* name;
    PlatformKind platform;
    Review review;
    // What the run shows: which review was asked for, how many frames after the popup's close the
    // next Ready comes (at least), whether the profile is then marked as reviewed.
    const char* trace;
    int min_frames_to_ready;
    int max_frames_to_ready;
    bool marked;
};

// The Android rows run the store's flow on its stand-in (3 frames an answer); the sequence waits for
// it, at most 10 s.
constexpr ReviewRow kReviewRows[] = {
    {"android_not_due", PlatformKind::Android, Review::NotDue, nullptr, 1, 1, false},
    {"android_ok", PlatformKind::Android, Review::Ok, "review Android", 6, 9, true},
    {"android_request_never", PlatformKind::Android, Review::RequestNever, "review Android", 598, 603, false},
    {"android_launch_error", PlatformKind::Android, Review::LaunchError, "review Android", 6, 9, false},
    {"ios", PlatformKind::IOS, Review::Ok, "review iOS", 1, 1, false},
    {"other", PlatformKind::Other, Review::Ok, nullptr, 1, 1, false},
};

class ReviewRows : public ResultSequence, public ::testing::WithParamInterface<ReviewRow> {};

TEST_P(ReviewRows, TheReviewIsAskedForByPlatformAndTheNextReadyWaitsForItsEnd) {
    const ReviewRow& row = GetParam();
    BootToPlay(row.platform);
    auto sdk = std::dynamic_pointer_cast<ReviewSdkStandIn>(PJ::Helper::ServiceEnvironment::Current().review);
    ASSERT_NE(sdk, nullptr);
    sdk->SetScript({.request = row.review == Review::RequestNever ? ReviewSdkStandIn::Answer::Never : ReviewSdkStandIn::Answer::Ok,
                    .launch = row.review == Review::LaunchError ? ReviewSdkStandIn::Answer::Error : ReviewSdkStandIn::Answer::Ok,
                    .frames = 3});
    // The prompt is due from the third lifetime win: two are on record, the forced win is the third.
    if (row.review != Review::NotDue) {
        Statistics()->ClearCountUp();
        Statistics()->ClearCountUp();
    }
    ASSERT_FALSE(Profile()->isReviewable());
    WinToResultPopup();
    ASSERT_EQ(Profile()->isReviewable(), row.review != Review::NotDue);

    const size_t readies = Count("Play enter Ready");
    TapPopupNode(PopupUIType::Result, "Close");
    const uint64_t closed = First("Result close");
    ASSERT_GT(closed, 0u);
    ASSERT_TRUE(StepUntil([&] { return Count("Play enter Ready") == readies + 1; }, 700));
    const uint64_t ready = FramesOf("Play enter Ready").back();
    EXPECT_GE(ready, closed + row.min_frames_to_ready);
    EXPECT_LE(ready, closed + row.max_frames_to_ready);
    EXPECT_EQ(LinesStartingWith("review "), row.trace ? std::vector<std::string>{row.trace} : std::vector<std::string>{});
    const bool flow = row.platform == PlatformKind::Android && row.review != Review::NotDue;
    EXPECT_EQ(sdk->calls().empty(), !flow);
    EXPECT_EQ(Profile()->isReviewable(), row.review != Review::NotDue && !row.marked) << "a rated profile is never asked again";
    // The sequence hands on as ever: the games menu after a closed result.
    EXPECT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
}

INSTANTIATE_TEST_SUITE_P(Platforms, ReviewRows, ::testing::ValuesIn(kReviewRows),
                         [](const ::testing::TestParamInfo<ReviewRow>& info) { return std::string(info.param.name); });

// --- a daily win's popups --------------------------------------------------------------------------

// The tenth won day of a month: all-clear, the flight, the day's crown, the Bronze trophy, then the
// result popup, each opening only after the one before has closed and its pause has run.
TEST_F(ResultSequence, ADailyWinThatReachesATrophyShowsCrownThenTrophyThenResult) {
    BootToPlay();
    using Client::Info::DateTime;
    const DateTime today = DateTime::Now().Date();
    auto* days = Client::Info::UserInfo<Client::Info::User::DailyChallengeInfoManager>::instance();
    ASSERT_NE(days, nullptr);
    auto* month = days->GetDailyChallengeMonthInfoByMonthTime(today);
    for (int d = 1, seeded = 0; seeded < 9; ++d) {
        if (d == today.day) continue;
        ASSERT_LE(d, month->countOfDay());
        ASSERT_TRUE(month->ClearDay(DateTime{today.year, today.month, d, 0, 0, 0}).first);
        ++seeded;
    }
    Client::Scene::Game::FSM::GamePlayState::instance()->OpenDailyChallengePopup();
    PlayDailyDay(today);
    ASSERT_TRUE(StepUntil([this] { return Count("Play enter Play") == 2; }, 1200));
    ASSERT_TRUE(Settle());

    WinToResultPopup();
    const auto* result = Client::Object::GameResultManager::instance()->GetGameResultByUniqueID(
        Play::ResultState::instance()->resultUID());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->gameModeType(), Client::Info::Game::GameModeType::DailyChallenge);
    EXPECT_TRUE(result->isNewPlayGame());
    EXPECT_EQ(result->gainTrophy(), Client::Info::User::DailyChallengeTrophyType::Bronze);

    EXPECT_EQ(LinesStartingWith("sound KEY_RESULT"),
              (std::vector<std::string>{"sound KEY_RESULT_ALL_CLEAR_KLONDIKE", "sound KEY_RESULT_SHOW_CROWN_KLONDIKE",
                                        "sound KEY_RESULT_GAIN_CROWN_KLONDIKE", "sound KEY_RESULT_GAIN_TROPY_KLONDIKE",
                                        "sound KEY_RESULT_START"}))
        << "the daily result plays the crown's landing itself";
    const std::vector<std::string> order = {"Result all-clear shown",    "Result all-clear closed", "Result flight 104 waves",
                                            "Result daily result shown", "Result daily result closed",
                                            "Result trophy shown",       "Result trophy closed",    "Result popup shown"};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(Count(order[i]), 1u) << order[i];
        if (i > 0) {
            EXPECT_LT(IndexOf(order[i - 1]), IndexOf(order[i])) << order[i - 1] << " before " << order[i];
        }
    }
    // The daily result ends by itself at about 2.9 s.
    EXPECT_NEAR(static_cast<double>(First("Result daily result closed") - First("Result daily result shown")), 174.0, 4.0);
    // The 0.3 s pause after each self-closing popup (its close is raised a frame before it leaves).
    EXPECT_GE(First("Result trophy shown"), First("Result daily result closed") + 18);
    EXPECT_GE(First("Result popup shown"), First("Result trophy closed") + 18);
    EXPECT_TRUE(IsOpen(PopupUIType::Result));
    EXPECT_FALSE(IsOpen(PopupUIType::DailyResult));
    EXPECT_FALSE(IsOpen(PopupUIType::GainTrophy));

    // Confirm: the next deal is the month's next day not yet won, still a daily deal.
    TapPopupNode(PopupUIType::Result, "Confirm");
    ASSERT_TRUE(StepUntil([this] { return Count("Play enter Play") == 3; }, 1200));
    const DateTime next = days->selectedDayTime();
    EXPECT_NE(next.Date(), today);
    EXPECT_FALSE(days->GetDailyChallengeMonthInfoByMonthTime(next)->IsClearedDay(next));
    EXPECT_EQ(rule()->selectedModeType(), Client::Info::Game::GameModeType::DailyChallenge);
}

// --- leaving the sequence part-way ------------------------------------------------------------------

std::filesystem::path CopyOfPrefs(const std::filesystem::path& dir, const char* name) {
    const std::filesystem::path copy = dir / name;
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(dir / "prefs.json", copy / "prefs.json", std::filesystem::copy_options::overwrite_existing);
    return copy;
}

// The window closed, or the program paused and then killed, during the flight: the quit or pause save
// keeps the win booked once, and the restart resumes no finished deal.
TEST_F(ResultSequence, ClosingOrPausingDuringTheWinSequenceKeepsTheWinAndResumesNoDeal) {
    BootToPlay();
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntilLine("Result flight 104 waves", 300));
    Step(20);

    // Paused mid-flight: the pause save runs; what a kill then leaves is the copy.
    Push(engine::PlatformEvent::Paused(true));
    Step();
    const std::filesystem::path paused = CopyOfPrefs(dir_, "paused");
    Push(engine::PlatformEvent::Paused(false));
    Step();
    // Back in the foreground the sequence goes on to its result popup.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));

    for (const auto& [name, data] : {std::pair{"paused", paused}, std::pair{"window closed", dir_}}) {
        SCOPED_TRACE(name);
        if (data == dir_) {
            // A second run on the live folder closes its window during the next win's flight.
            Boot();
            ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 300));
            // The menu's new game, as its handler does it.
            Client::Rule::GameRuleManager::instance()->NewGame();
            Client::UI::PopupUIManager::instance()->ClosePopupUI(PopupUIType::Games);
            ASSERT_TRUE(StepUntilLine("Play enter Play", 1200));
            ASSERT_TRUE(Settle());
            rule()->SetAllowForceResult(true);
            ASSERT_TRUE(rule()->ForceResult());
            ASSERT_TRUE(StepUntilLine("Result flight 104 waves", 300));
            Step(20);
            Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
            Step(3);
        }
        const int wins = data == dir_ ? 2 : 1;
        ProgramOptions restart = Options();
        restart.data_dir = data;
        Boot(restart);
        ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
        Step(3);
        EXPECT_EQ(Statistics()->clearCount(), wins);
        EXPECT_EQ(Statistics()->playCount(), wins);
        EXPECT_FALSE(Client::Info::GameInfoManager::instance()->isCreated()) << "no finished deal resumes";
        EXPECT_FALSE(Has("Play enter Play"));
        EXPECT_FALSE(Has("Play enter Result"));
        EXPECT_TRUE(IsOpen(PopupUIType::Games));
    }
}

// Leaving the result state before its popup stops the sequence there, and the back key it switched
// off works again in the state that follows.
TEST_F(ResultSequence, LeavingTheResultStateMidSequenceStopsItAndGivesTheBackKeyBack) {
    BootToPlay();
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntilLine("Result flight 104 waves", 300));
    Step(10);
    play()->SetNextState(Play::FSMType::Ready);
    ASSERT_TRUE(StepUntilLine("Play leave Result", 3));
    Step(900);
    EXPECT_FALSE(Has("Result popup shown"));
    EXPECT_FALSE(Has("sound KEY_RESULT_START"));
    EXPECT_FALSE(IsOpen(PopupUIType::Result));
    EXPECT_EQ(Client::Object::GameResultManager::instance()->GetCountOfGameResult(), 0);
    EXPECT_EQ(Play::ResultState::instance()->resultUID(), 0);

    Client::UI::PopupUIManager::instance()->ClosePopupUIAll();
    Step();
    Back();
    Step();
    EXPECT_TRUE(Has("GamePlay back key"));
    EXPECT_TRUE(Client::UI::MessageBoxUI::instance()->IsShow()) << "the quit question";
}

}  // namespace
}  // namespace app::testing
