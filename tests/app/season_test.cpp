/*
 * Plays runs of deals through the booted game, then stops it, boots again on the same folder and
 * compares the saved records with figures the test worked out itself. A trace sink feeds both
 * sides: it stores each line, from which the helpers learn that a state was entered, and it copies
 * the play record at the end of each deal. The clock has to be in place before the boot and stay
 * until the program has stopped. The daily fixture adds a clock moved by hand and reads the popups
 * and the result of each win.
 */
#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <map>

#include "core/info/game_option_info.h"
#include "core/info/option_infos.h"
#include "core/info/save_slot_manager.h"
#include "core/info/time_span.h"
#include "core/util/time_util.h"
#include "records/daily_challenge_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "rule/logic_agent.h"
#include "scenes/game/fsm/game_play_state.h"
#include "scenes/game/fsm/play/result_state.h"
#include "table/records/game_play_info.h"
#include "table/records/game_result.h"
#include "ui/collection_popup_ui.h"
#include "ui/daily_result_popup_ui.h"

namespace app::testing {
namespace {

using Client::Data::Definition::SpiderSuitType;
using Client::Info::TimeSpan;
using Client::UI::PopupUIType;

// What a deal's play record holds as the deal ends.
struct Deal {
    SpiderSuitType suit = SpiderSuitType::Suit_1;
    bool clear = false;
    int score = 0;
    int moves = 0;
    TimeSpan time;
};

// The statistics one suit must hold after `deals`, computed the way a player would count them.
struct Expected {
    int plays = 0;
    int clears = 0;
    TimeSpan play_time;
    TimeSpan best_time;
    int best_move = 0;
    int best_score = 0;
};

// Each deal of the suit counts as a play and adds its time, but the clears and bests come from
// wins alone. A loss in 40 moves and wins in 120 and 90 give 3 plays, 2 clears and a best_move of
// 90.
Expected ExpectedFor(const std::vector<Deal>& deals, SpiderSuitType suit) {
    Expected e;
    bool any_clear = false;
    for (const Deal& d : deals) {
        if (d.suit != suit) continue;
        ++e.plays;
        e.play_time = e.play_time + d.time;
        if (!d.clear) continue;
        ++e.clears;
        e.best_score = std::max(e.best_score, d.score);
        // The first win is taken as it is: best_time and best_move start at zero, and no real deal
        // would come in below that.
        if (!any_clear || d.time < e.best_time) e.best_time = d.time;
        if (!any_clear || d.moves < e.best_move) e.best_move = d.moves;
        any_clear = true;
    }
    return e;
}

// std::tm counts years from 1900 and months from 0, so 10 March 2024 is stored as 124, 2, 10. The
// weekday and day of the year stay zero; they are not worked out from the date.
std::tm LocalAt(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

// A season of deals through the real program on the headless back end, on a fixed clock nine hours
// ahead of UTC, then a restart on the same data folder.
class Season : public GameFlow, public ::testing::WithParamInterface<engine::PlatformKind> {
protected:
    Season() {
        // 2024-03-10 12:00:00 UTC, 21:00 local.
        clock_ = std::make_shared<FixedTimeSource>(1710072000000, LocalAt(2024, 3, 10, 21, 0, 0));
        TimeUtil::SetSource(clock_);
    }
    // The program is stopped while the fixed clock is still installed, so its shutdown reads the
    // same time as the run. Clearing the source afterwards keeps this clock out of later tests.
    ~Season() override {
        Stop();
        TimeUtil::SetSource(nullptr);
    }

    ProgramOptions SeasonOptions() const {
        ProgramOptions options = Options();
        options.platform = GetParam();
        return options;
    }

    // Boots and keeps each deal's play record as the play state ends it.
    void BootSeason() {
        Boot(SeasonOptions());
        Client::Base::Trace::SetSink([this](std::string_view line) {
            // This sink has to keep filling lines_ itself, because the tests use positions in that
            // list to check the order of events.
            lines_.push_back(Line{program_->engine().currentFrame(), std::string(line)});
            // rfind with position 0 is a prefix test: it matches at the start of the line or not
            // at all.
            if (line.rfind("Play OnGameEnd ", 0) != 0) return;
            auto* plays = Client::Info::GameInfo<Client::Info::Game::GamePlayInfoManager>::instance();
            const auto* play = plays ? plays->currGamePlayInfo() : nullptr;
            if (!play) return;
            // The record is read inside the trace call, while it still belongs to the deal that is
            // ending. Exactly "Play OnGameEnd clear" is a win; an ending with other text is stored
            // as a loss.
            deals_.push_back(Deal{play->selectSuitType(), line == "Play OnGameEnd clear", play->score(), play->moveCount(),
                                  play->playTime()});
        });
    }

    // Callers take this count before they act and then wait for one more. Waiting for the line
    // alone would succeed at once, because earlier deals have already traced it.
    size_t Count(const std::string& text) const { return FramesOf(text).size(); }

    // From the result popup of a win to the next deal at rest.
    void ConfirmToNextDeal() {
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
        // The ad fails to show: answered "not shown" on the next frame.
        ASSERT_NE(AdsStandIn(), nullptr);
        PJ::Helper::AdsSdkStandIn::Script script;
        script.interstitial = PJ::Helper::AdsSdkStandIn::Interstitial::ShowFail;
        AdsStandIn()->SetScript(script);
        // Taken before the tap, so that the new deal's entry into Play cannot slip in ahead of the
        // baseline.
        const size_t plays = Count("Play enter Play");
        TapPopupNode(PopupUIType::Result, "Confirm");
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 300));
        ASSERT_TRUE(Settle());
        Table().SetCardSeqTimeData({});
    }

    // A few of the auto player's moves, then the developer's forced win.
    void ForcedWin(size_t hinted_moves) {
        // Returns once the Result state is entered, which comes before its popup is open;
        // ConfirmToNextDeal does the waiting for the popup. In between, a test can read the level
        // or change the suit option.
        const auto hints = Hints(hinted_moves);
        ASSERT_EQ(hints.size(), hinted_moves);
        ASSERT_TRUE(Replay(hints, hints.size()));
        ASSERT_TRUE(Settle());
        Step(10);  // some play time
        const size_t results = Count("Play enter Result");
        rule()->SetAllowForceResult(true);
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Result") == results + 1; }, 60));
    }

    // Sets the option for the next deal and leaves the running one alone: the deal abandoned below
    // still ends as Suit_1, although Suit_2 was chosen before it ended.
    static void ChooseSuits(SpiderSuitType suit) {
        Client::Info::GameOptionInfo<Client::Info::SpiderOptionInfo>::instance()->SetSpirderSuitType(suit);
    }

    static Client::Info::User::SpiderLevelInfo* Level(SpiderSuitType suit) {
        auto* levels = Client::Info::UserInfo<Client::Info::User::SpiderLevelInfoManager>::instance();
        return levels ? levels->GetSpiderLevelInfoBySuitType(suit) : nullptr;
    }

    // Without a selected slot this is a JSON null, and with unreadable text a discarded value,
    // since parse is told not to throw. Neither is an object, so the callers' is_object check
    // catches both.
    nlohmann::json SavedRecords() const {
        const auto* slots = Client::Info::SaveSlotManager::instance();
        const auto* slot = slots ? slots->selectedSaveSlot() : nullptr;
        if (!slot) return {};
        return nlohmann::json::parse(slot->userInfoText(), nullptr, false);
    }
    // A missing or broken file also ends as a discarded value instead of an exception.
    nlohmann::json CloudFile() const {
        std::ifstream in(dir_ / "cloud_save.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::shared_ptr<FixedTimeSource> clock_;
    std::vector<Deal> deals_;
};

// Six deals in a row: one replayed win and two forced wins on one suit, an abandoned deal, then a
// forced win on two suits and one on four. The records are read back after the restart, so they
// must have gone through the data folder.
TEST_P(Season, WinsOnEachSuitRaiseTheLevelAndTheRecordsSurviveARestart) {
    BootSeason();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});

    // One suit: the auto player's win replayed by drags.
    auto script = WinScript();
    ASSERT_TRUE(script.has_value()) << "the auto player did not win the deal";
    ASSERT_TRUE(Replay(*script, script->size()));
    ASSERT_TRUE(StepUntilLine("Play enter Result", 300));
    ConfirmToNextDeal();
    ASSERT_EQ(Level(SpiderSuitType::Suit_1)->level(), 1);

    // Two forced wins after a few hinted moves; the third win in a row raises the level.
    ForcedWin(3);
    ConfirmToNextDeal();
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->level(), 1);
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->winStreakCount(), 2);
    ForcedWin(2);
    // Read on entering Result, before the popup is confirmed, so the promotion must be applied by
    // then. The streak goes 1, 2 and then back to 0 as the level goes from 1 to 2.
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->level(), 2);
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->winStreakCount(), 0);
    ConfirmToNextDeal();

    // An abandoned deal: a few moves, then a new game from the games menu, on two suits.
    ASSERT_TRUE(Replay(Hints(2), 2));
    ASSERT_TRUE(Settle());
    Step(10);
    ChooseSuits(SpiderSuitType::Suit_2);
    const size_t plays = Count("Play enter Play");
    Client::Scene::Game::FSM::GamePlayState::instance()->OnGames();
    // One frame for the games popup to open before its button is tapped.
    Step();
    TapPopupNode(PopupUIType::Games, "NewGame");
    ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 600));
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});

    // Two suits and four suits: one forced win each.
    ForcedWin(2);
    // Chosen while the two-suit win is still on its result, so the deal that follows the
    // confirmation is the four-suit one.
    ChooseSuits(SpiderSuitType::Suit_4);
    ConfirmToNextDeal();
    ForcedWin(3);
    // This result is left unconfirmed, so no seventh deal starts and the tally below stays at six.
    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));

    using S = SpiderSuitType;
    // Fatal on purpose: the loop below uses the same index for both lists, and a different number
    // of deals would read past the end of played.
    ASSERT_EQ(deals_.size(), 6u);
    const std::vector<std::pair<S, bool>> played{{S::Suit_1, true}, {S::Suit_1, true},  {S::Suit_1, true},
                                                 {S::Suit_1, false}, {S::Suit_2, true}, {S::Suit_4, true}};
    int total_score = 0;
    for (size_t i = 0; i < deals_.size(); ++i) {
        EXPECT_EQ(deals_[i].suit, played[i].first) << i;
        EXPECT_EQ(deals_[i].clear, played[i].second) << i;
        total_score += deals_[i].clear ? deals_[i].score : 0;
    }
    std::map<std::string, Expected> expected;
    for (auto [suit, key] : {std::pair{S::Suit_1, "suit1"}, {S::Suit_2, "suit2"}, {S::Suit_4, "suit4"}})
        expected[key] = ExpectedFor(deals_, suit);
    // Fixes the tally itself before it serves as the yardstick: the abandoned deal raises plays to
    // 4 and leaves clears at 3.
    ASSERT_EQ(expected["suit1"].plays, 4);
    ASSERT_EQ(expected["suit1"].clears, 3);
    EXPECT_GT(expected["suit1"].play_time.ticks, 0);
    // The expected figures are complete here, so whatever the second run adds to deals_ cannot
    // change them.
    Stop();

    // A restart on the same data folder.
    BootSeason();
    // No agreement step this time: the consent was saved in the first run, and the game goes
    // straight on to a deal.
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
    Step(2);
    const nlohmann::json saved = SavedRecords();
    ASSERT_TRUE(saved.is_object()) << "no saved player records";
    // Level and streaks: the third Suit1 win promoted and cleared the streak; losses leave it.
    const std::map<std::string, std::array<int, 3>> levels{
        {"suit_type_Suit_1", {2, 0, 0}}, {"suit_type_Suit_2", {1, 1, 0}}, {"suit_type_Suit_4", {1, 1, 0}}};
    // want holds the level, the win streak and the lose streak, in that order. One win on Suit_2
    // gives {1, 1, 0}.
    for (const auto& [key, want] : levels) {
        SCOPED_TRACE(key);
        // at throws on a missing key, so a record that was not saved fails the test here instead
        // of being read as some default.
        const nlohmann::json& level = saved.at("SpiderLevel").at(key);
        EXPECT_EQ(level.at("level"), want[0]);
        EXPECT_EQ(level.at("win_streak_count"), want[1]);
        EXPECT_EQ(level.at("lose_streak_count"), want[2]);
    }
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->level(), 2);
    for (const auto& [key, e] : expected) {
        // Dropping the first letter and putting a capital S in its place turns "suit1" into
        // "statistics_Suit1".
        const std::string member = "statistics_S" + key.substr(1);
        const nlohmann::json& stats = saved.at("GameStatistics").at(member);
        // Both sets of keys must hold equal figures, as the six deals are all that was played in
        // this folder. The loop variable is a std::string so that + can join it to the literals.
        for (const std::string tier : {"", "indelible_"}) {
            SCOPED_TRACE(member + " " + tier);
            EXPECT_EQ(stats.at(tier + "play_count"), e.plays);
            EXPECT_EQ(stats.at(tier + "clear_count"), e.clears);
            EXPECT_EQ(stats.at(tier + "play_time"), e.play_time.ToText());
            EXPECT_EQ(stats.at(tier + "best_clear_time"), e.best_time.ToText());
            EXPECT_EQ(stats.at(tier + "best_clear_move"), e.best_move);
            EXPECT_EQ(stats.at(tier + "best_score"), e.best_score);
        }
    }
    for (const char* absent : {"GameRecord", "Achievement", "DailyQuest", "LevelChallenge"})
        EXPECT_FALSE(saved.contains(absent)) << absent;

    const nlohmann::json cloud = CloudFile();
    ASSERT_TRUE(cloud.is_object()) << "no cloud-save file";
    EXPECT_EQ(cloud.at("leaderboards").at("TotalScore").at("last"), total_score);
    // The default of 0.0 makes a missing achievement a failed comparison rather than an exception.
    EXPECT_EQ(cloud.at("achievements").value("FirstGameClear", 0.0), 100.0);
    // The statistics mirror is uploaded only where the cloud was loaded: the phones.
    if (GetParam() == engine::PlatformKind::Other) {
        EXPECT_FALSE(cloud.contains("variables"));
        return;
    }
    const nlohmann::json& vars = cloud.at("variables");
    EXPECT_EQ(vars.at("totalscore"), total_score);
    // Here the suit comes last in a flat key, as in "play_count_suit1" and
    // "indelible_play_count_suit1", while the saved records nest the same figures under the suit.
    for (const auto& [key, e] : expected) {
        for (const std::string tier : {"", "indelible_"}) {
            SCOPED_TRACE(tier + key);
            EXPECT_EQ(vars.at(tier + "play_count_" + key), e.plays);
            EXPECT_EQ(vars.at(tier + "clear_count_" + key), e.clears);
            EXPECT_EQ(vars.at(tier + "play_time_" + key), e.play_time.ToText());
            EXPECT_EQ(vars.at(tier + "best_clear_time_" + key), e.best_time.ToText());
            EXPECT_EQ(vars.at(tier + "best_clear_move_" + key), e.best_move);
            EXPECT_EQ(vars.at(tier + "best_score_" + key), e.best_score);
        }
    }
}

// Ten daily wins in one month, a day each on a moving clock, picked from the daily calendar.
class DailySeason : public Season {
protected:
    // Day `d` of March 2024 at 21:dd local, nine hours ahead of UTC.
    void MoveClockTo(int d) {
        // Counts whole days from the constructor's 10 March 12:00 UTC and adds d minutes. Day 1
        // gives 1710072000000 - 777600000 + 60000 = 1709294460000, which is 1 March 12:01 UTC or
        // 21:01 local. The minute differs from day to day, so a saved clear time shows which win
        // wrote it. The product is done in 64 bits because 25 days of milliseconds no longer fit
        // in an int.
        clock_->Set(1710072000000 + int64_t{d - 10} * 86400000 + int64_t{d} * 60000, LocalAt(2024, 3, d, 21, d, 0));
    }

    // The calendar's play on `day`, up to the daily deal at rest.
    void PlayDay(const Client::Info::DateTime& day) {
        Client::Scene::Game::FSM::GamePlayState::instance()->OpenDailyChallengePopup();
        const size_t plays = Count("Play enter Play");
        PlayDailyDay(day);
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 1200));
        ASSERT_TRUE(Settle());
        Table().SetCardSeqTimeData({});
        ASSERT_EQ(rule()->selectedModeType(), Client::Info::Game::GameModeType::DailyChallenge);
    }

    // Starts as if nothing had been seen; a crown_count of -1 means the daily result never showed,
    // which a count of 0 could not tell apart.
    struct DayWin {
        bool new_day = false;
        Client::Info::User::DailyChallengeTrophyType trophy = Client::Info::User::DailyChallengeTrophyType::None;
        bool crown_popup = false;
        bool trophy_popup = false;
        // The daily result as it last showed: its counter and whether the won day wore its mark.
        int crown_count = -1;
        bool crown_day_marked = false;
    };

    // A forced win on the deal in play, read from its result and the popups up to the result popup.
    void WinAndRead(DayWin& win) {
        ForcedWin(2);
        // The condition doubles as a sampler: it runs as the game steps and notes popups that
        // would be gone by the time the result popup opens. The two seen flags stay set once
        // raised, while the count and the mark are overwritten and so keep their last reading.
        ASSERT_TRUE(StepUntil(
            [&] {
                // The crown and trophy popups close by themselves.
                for (auto [type, seen] : {std::pair{PopupUIType::DailyResult, &win.crown_popup},
                                          std::pair{PopupUIType::GainTrophy, &win.trophy_popup}}) {
                    if (IsOpen(type)) *seen = true;
                }
                if (IsOpen(PopupUIType::DailyResult)) {
                    const auto* daily = Popup<Client::UI::DailyResultPopupUI>(PopupUIType::DailyResult)->dailyUI();
                    win.crown_count = static_cast<int>(daily->trophyUI()->clearCount());
                    const auto* cell = daily->calendarUI()->selectDayUI();
                    win.crown_day_marked = cell && cell->todayComplete()->activeSelf();
                }
                return IsOpen(PopupUIType::Result);
            },
            1500));
        const auto* results = Client::Object::GameResultManager::instance();
        const auto* state = Client::Scene::Game::FSM::Play::ResultState::instance();
        ASSERT_TRUE(results && state);
        // Looked up while the Result state still names this deal; the confirmation at the end
        // moves on to the next one.
        const Client::Object::GameResult* result = results->GetGameResultByUniqueID(state->resultUID());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->gameModeType(), Client::Info::Game::GameModeType::DailyChallenge);
        win.new_day = result->isNewPlayGame();
        win.trophy = result->gainTrophy();
        ConfirmToNextDeal();
    }
};

TEST_P(DailySeason, TenDaysOfAMonthWinTheBronzeTrophyAndSurviveARestart) {
    using Client::Info::DateTime;
    using Client::Info::User::DailyChallengeTrophyType;
    // Moved before the boot: the fixture starts on 10 March, and a program booted then would see
    // the clock run backwards to day 1.
    MoveClockTo(1);
    BootSeason();
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});

    for (int d = 1; d <= 10; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        MoveClockTo(d);
        PlayDay(DateTime{2024, 3, d, 0, 0, 0});
        DayWin win;
        // The same lines are traced on each day, so the searches below start from here to find
        // this day's.
        const size_t from = lines_.size();
        WinAndRead(win);
        // A fatal assertion inside a helper returns from that helper alone, so the test has to
        // stop itself.
        if (HasFatalFailure()) return;
        EXPECT_TRUE(win.new_day);
        EXPECT_TRUE(win.crown_popup);
        // In order: all-clear, the daily result (which closes by itself), the trophy, the result.
        const size_t crown = IndexOf("Result daily result shown", from);
        EXPECT_LT(IndexOf("Result all-clear closed", from), crown);
        EXPECT_LT(crown, IndexOf("Result daily result closed", from));
        EXPECT_LT(IndexOf("Result daily result closed", from), IndexOf("Result popup shown", from));
        // The guard keeps a line that was not found from being used as an index, and a pair in the
        // wrong order from being subtracted.
        if (const size_t closed = IndexOf("Result daily result closed", from); closed < lines_.size() && crown < closed) {
            // 174 frames at 60 a second are 2.9 s, with 170 to 178 accepted.
            EXPECT_NEAR(static_cast<double>(lines_[closed].frame - lines_[crown].frame), 174.0, 4.0)
                << "its own end at about 2.9 s, long before the result state's bound";
        }
        if (d == 10) {
            EXPECT_LT(IndexOf("Result daily result closed", from), IndexOf("Result trophy shown", from));
            EXPECT_LT(IndexOf("Result trophy closed", from), IndexOf("Result popup shown", from));
        }
        EXPECT_EQ(win.crown_count, d) << "the month's won days, this one included";
        EXPECT_TRUE(win.crown_day_marked) << "won on its own day, once the crown is on it";
        EXPECT_EQ(win.trophy, d == 10 ? DailyChallengeTrophyType::Bronze : DailyChallengeTrophyType::None);
        EXPECT_EQ(win.trophy_popup, d == 10);
    }

    // A day already won: no crown, no trophy, and its first clear time stays.
    PlayDay(DateTime{2024, 3, 5, 0, 0, 0});
    // The clock still stands at 10 March 21:10 here, so this second win of day 5 happens at a time
    // other than the first one.
    DayWin again;
    WinAndRead(again);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(again.new_day);
    EXPECT_EQ(again.trophy, DailyChallengeTrophyType::None);
    EXPECT_FALSE(again.crown_popup);
    EXPECT_FALSE(again.trophy_popup);
    Stop();

    BootSeason();
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
    Step(2);
    const nlohmann::json saved = SavedRecords();
    ASSERT_TRUE(saved.is_object()) << "no saved player records";
    const nlohmann::json& month = saved.at("DailyChallenge").at("month_2024_3");
    // Still ten entries after eleven wins, as the repeated day adds none.
    ASSERT_EQ(month.size(), 10u);
    for (int d = 1; d <= 10; ++d) {
        // Day 5 must read 5 March 21:05; had the second win overwritten it, it would read 10 March
        // 21:10.
        const DateTime cleared{2024, 3, d, 21, d, 0};
        EXPECT_EQ(month.at("daily_" + std::to_string(d)).at("clear_time"), cleared.ToText()) << d;
    }
    auto* days = Client::Info::UserInfo<Client::Info::User::DailyChallengeInfoManager>::instance();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->GetDailyChallengeMonthInfoByMonthTime(DateTime{2024, 3, 1, 0, 0, 0})->GetAchieveTrophyOfChallenge(),
              DailyChallengeTrophyType::Bronze);

    // The calendar shows the ten days won on their day, and the collection March's bronze.
    ASSERT_NE(Client::Scene::Game::FSM::GamePlayState::instance(), nullptr);
    Client::Scene::Game::FSM::GamePlayState::instance()->OpenDailyChallengePopup();
    Step();
    // Day 11 is the counterexample: its cell exists but must not wear the mark, so a calendar that
    // marks everything fails.
    for (int d = 1; d <= 11; ++d) {
        const Client::UI::DailyChallenge_CalendarDayUI* cell = DailyCell(DateTime{2024, 3, d, 0, 0, 0});
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->cell()->todayComplete()->activeSelf(), d <= 10) << d;
    }
    TapPopupNode(PopupUIType::DailyChallenge, "Progress");
    Step();
    const auto* collection = Popup<Client::UI::CollectionPopupUI>(PopupUIType::Collection);
    ASSERT_TRUE(collection && collection->activedUI());
    // The months are counted from 0, so item 2 is March.
    EXPECT_EQ(collection->activedUI()->monthListUI()->Item(2)->shownTrophy(), DailyChallengeTrophyType::Bronze);
}

INSTANTIATE_TEST_SUITE_P(Headless, DailySeason, ::testing::Values(engine::PlatformKind::Other),
                         [](const auto&) { return std::string("other"); });

// Two platforms are needed to reach both ends of the test: Other stops after finding no uploaded
// variables, and Android goes on to compare them.
INSTANTIATE_TEST_SUITE_P(Platforms, Season, ::testing::Values(engine::PlatformKind::Other, engine::PlatformKind::Android),
                         [](const auto& info) { return info.param == engine::PlatformKind::Android ? "android" : "other"; });

}  // namespace
}  // namespace app::testing
