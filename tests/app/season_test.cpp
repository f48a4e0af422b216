#include "tests/app/game_flow_fixture.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "core/info/option_infos.h"
#include "core/info/save_slot_manager.h"
#include "core/info/time_span.h"
#include "core/util/time_util.h"
#include "records/spider_level_info_manager.h"
#include "rule/logic_agent.h"
#include "scenes/game/fsm/game_play_state.h"
#include "table/records/game_play_info.h"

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
        if (!any_clear || d.time < e.best_time) e.best_time = d.time;
        if (!any_clear || d.moves < e.best_move) e.best_move = d.moves;
        any_clear = true;
    }
    return e;
}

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
            lines_.push_back(Line{program_->engine().currentFrame(), std::string(line)});
            if (line.rfind("Play OnGameEnd ", 0) != 0) return;
            auto* plays = Client::Info::GameInfo<Client::Info::Game::GamePlayInfoManager>::instance();
            const auto* play = plays ? plays->currGamePlayInfo() : nullptr;
            if (!play) return;
            deals_.push_back(Deal{play->selectSuitType(), line == "Play OnGameEnd clear", play->score(), play->moveCount(),
                                  play->playTime()});
        });
    }

    size_t Count(const std::string& text) const { return FramesOf(text).size(); }

    // From the result popup of a win to the next deal at rest.
    void ConfirmToNextDeal() {
        ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
        auto ads = std::make_shared<Client::Rule::InterstitialAdPlatformImpl>();
        ads->SetScript({Client::Rule::InterstitialAdPlatformImpl::Outcome::NotShown, 1});
        program_->logicAgent().SetAdPlatform(ads);
        const size_t plays = Count("Play enter Play");
        TapPopupButton(PopupUIType::Result, 0);
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 300));
        ASSERT_TRUE(Settle());
        Table().SetCardSeqTimeData({});
    }

    // A few of the auto player's moves, then the developer's forced win.
    void ForcedWin(size_t hinted_moves) {
        auto script = WinScript();
        ASSERT_TRUE(script.has_value());
        ASSERT_GT(script->size(), hinted_moves);
        ASSERT_TRUE(Replay(*script, hinted_moves));
        ASSERT_TRUE(Settle());
        Step(10);  // some play time
        const size_t results = Count("Play enter Result");
        rule()->SetAllowForceResult(true);
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Result") == results + 1; }, 60));
    }

    static Client::Info::User::SpiderLevelInfo* Level(SpiderSuitType suit) {
        auto* levels = Client::Info::UserInfo<Client::Info::User::SpiderLevelInfoManager>::instance();
        return levels ? levels->GetSpiderLevelInfoBySuitType(suit) : nullptr;
    }

    nlohmann::json SavedRecords() const {
        const auto* slots = Client::Info::SaveSlotManager::instance();
        const auto* slot = slots ? slots->selectedSaveSlot() : nullptr;
        if (!slot) return {};
        return nlohmann::json::parse(slot->userInfoText(), nullptr, false);
    }
    nlohmann::json CloudFile() const {
        std::ifstream in(dir_ / "cloud_save.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::shared_ptr<FixedTimeSource> clock_;
    std::vector<Deal> deals_;
};

TEST_P(Season, OneSuitWinsRaiseTheLevelAndTheRecordsSurviveARestart) {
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
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->level(), 2);
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->winStreakCount(), 0);
    ConfirmToNextDeal();

    // An abandoned deal: a few moves, then a new game from the games menu.
    script = WinScript();
    ASSERT_TRUE(script.has_value());
    ASSERT_TRUE(Replay(*script, 2));
    ASSERT_TRUE(Settle());
    Step(10);
    const size_t plays = Count("Play enter Play");
    Client::Scene::Game::FSM::GamePlayState::instance()->OnGames();
    Step();
    TapPopupButton(PopupUIType::Games, 0);
    ASSERT_TRUE(StepUntil([&] { return Count("Play enter Play") == plays + 1; }, 600));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(deals_.size(), 4u);
    EXPECT_FALSE(deals_.back().clear);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(deals_[i].clear) << i;

    const auto expected = ExpectedFor(deals_, SpiderSuitType::Suit_1);
    int total_score = 0;
    for (const Deal& d : deals_) total_score += d.clear ? d.score : 0;
    ASSERT_EQ(expected.plays, 4);
    ASSERT_EQ(expected.clears, 3);
    EXPECT_GT(expected.play_time.ticks, 0);
    Stop();

    // A restart on the same data folder.
    BootSeason();
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 300));
    Step(2);
    const nlohmann::json saved = SavedRecords();
    ASSERT_TRUE(saved.is_object()) << "no saved player records";
    const nlohmann::json& stats = saved.at("GameStatistics").at("statistics_Suit1");
    for (const std::string tier : {"", "indelible_"}) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(stats.at(tier + "play_count"), expected.plays);
        EXPECT_EQ(stats.at(tier + "clear_count"), expected.clears);
        EXPECT_EQ(stats.at(tier + "play_time"), expected.play_time.ToText());
        EXPECT_EQ(stats.at(tier + "best_clear_time"), expected.best_time.ToText());
        EXPECT_EQ(stats.at(tier + "best_clear_move"), expected.best_move);
        EXPECT_EQ(stats.at(tier + "best_score"), expected.best_score);
    }
    const nlohmann::json& level = saved.at("SpiderLevel").at("suit_type_Suit_1");
    EXPECT_EQ(level.at("level"), 2);
    EXPECT_EQ(level.at("win_streak_count"), 0);
    EXPECT_EQ(level.at("lose_streak_count"), 0);
    EXPECT_EQ(Level(SpiderSuitType::Suit_1)->level(), 2);

    const nlohmann::json cloud = CloudFile();
    ASSERT_TRUE(cloud.is_object()) << "no cloud-save file";
    EXPECT_EQ(cloud.at("leaderboards").at("TotalScore").at("last"), total_score);
    EXPECT_EQ(cloud.at("achievements").value("FirstGameClear", 0.0), 100.0);
    // The statistics mirror is uploaded only where the cloud was loaded: the phones.
    if (GetParam() == engine::PlatformKind::Other) {
        EXPECT_FALSE(cloud.contains("variables"));
        return;
    }
    const nlohmann::json& vars = cloud.at("variables");
    EXPECT_EQ(vars.at("totalscore"), total_score);
    for (const std::string tier : {"", "indelible_"}) {
        SCOPED_TRACE(tier);
        EXPECT_EQ(vars.at(tier + "play_count_suit1"), expected.plays);
        EXPECT_EQ(vars.at(tier + "clear_count_suit1"), expected.clears);
        EXPECT_EQ(vars.at(tier + "play_time_suit1"), expected.play_time.ToText());
        EXPECT_EQ(vars.at(tier + "best_clear_time_suit1"), expected.best_time.ToText());
        EXPECT_EQ(vars.at(tier + "best_clear_move_suit1"), expected.best_move);
        EXPECT_EQ(vars.at(tier + "best_score_suit1"), expected.best_score);
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, Season, ::testing::Values(engine::PlatformKind::Other, engine::PlatformKind::Android),
                         [](const auto& info) { return info.param == engine::PlatformKind::Android ? "android" : "other"; });

}  // namespace
}  // namespace app::testing
