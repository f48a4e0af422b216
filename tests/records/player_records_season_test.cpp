// A season of deals booked on the player records as the play state books them, started as the title
// starts, restarted on the same data folder, and the cloud copy's round trips.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/base/extend_method.h"
#include "engine/platform_profile.h"
#include "records/achievement_catalogue.h"
#include "records/avatar_info_manager.h"
#include "records/cloud_variables.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

using Data::Definition::SpiderSuitType;
using engine::PlatformKind;
using Trophy = DailyChallengeTrophyType;

// One finished deal as its play record holds it.
struct Deal {
    SpiderSuitType suit;
    bool won;
    // Counted when the deal is won. Book doesn't read it for a lost deal.
    int score;
    // Added to the suit's total for lost deals too, but a candidate for the best time only after a
    // win.
    TimeSpan play_time;
    int moves;
    DateTime ended;                        // the clock when it ends
    DateTime play_day = DateTime::MinValue();  // set for a daily deal
};

// Turns whichever type the variant holds into JSON of the same kind, so a cloud variable can be
// compared directly with a value parsed from the cloud file.
nlohmann::json ToJsonValue(const CloudValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// A value other than Suit_1 or Suit_2 ends up as Suit4.
StatisticsType ToStatistics(SpiderSuitType suit) {
    return suit == SpiderSuitType::Suit_1 ? StatisticsType::Suit1 : suit == SpiderSuitType::Suit_2 ? StatisticsType::Suit2 : StatisticsType::Suit4;
}

class SeasonTest : public Testing::PlayerRecordsFixture, public ::testing::WithParamInterface<PlatformKind> {
protected:
    // The base fixture has installed its own cloud object. It is taken out here because StartTitle
    // puts in one that writes to a file, which can outlive a restart.
    SeasonTest() {
        Start();
        CloudSaveService::SetCurrent(nullptr);
    }
    // This body runs before service_ is destroyed, and the base destructor tears the registry down
    // after that. Clearing the pointer here keeps that teardown from reaching a service that is
    // gone.
    ~SeasonTest() override { CloudSaveService::SetCurrent(nullptr); }

    // The path is the same for each start in a test, which is what lets a new service find what
    // the previous one wrote.
    std::filesystem::path CloudFile() const { return folder_ / PJ::Helper::CloudSaveServiceImpl::kFileName; }

    // The title's start: sign in, the cloud load on Android and iPhone, the flag, then the records.
    void StartTitle(PlatformKind kind, PJ::Helper::CloudSaveServiceImpl::Answer load = PJ::Helper::CloudSaveServiceImpl::Answer::Success) {
        // The old service is destroyed by the assignment below, so it must stop being the current
        // one first.
        CloudSaveService::SetCurrent(nullptr);
        service_ = std::make_unique<PJ::Helper::CloudSaveServiceImpl>(CloudFile());
        service_->SetScript({.load = load});
        CloudSaveService::SetCurrent(service_.get());
        // Cleared on each start, since a platform without a cloud load never sets it and would
        // otherwise keep the answer of the start before.
        game_->SetCloudLoaded(false);
        bool done = false;
        // The answers may come on later frames, and they write to local variables by reference.
        // The loop below therefore runs frames until done is set, with 20 as the limit so that a
        // lost answer fails the test instead of hanging it.
        service_->SignIn(false, [&](bool ok) {
            if (!ok || kind == PlatformKind::Other) {
                done = true;
                return;
            }
            service_->Load([&](bool loaded) {
                game_->SetCloudLoaded(loaded);
                done = true;
            });
        });
        for (int frame = 0; frame < 20 && !done; ++frame) service_->MoveFrame();
        ASSERT_TRUE(done);
        // The registry is built after the cloud has answered, so the records find the flag and the
        // cloud variables in place while they load. Before the first save there is no text to
        // load, and the defaults are used.
        if (!NewRegistry().LoadFromJsonText(saved_)) registry().DefaultSetting();
    }

    // The end of a deal in the play state's order, then the game-wide save.
    std::pair<bool, Trophy> Book(const Deal& deal) {
        // The clock goes first because the daily clear time is taken from it. The test later
        // expects each day's clear_time to equal the moment its deal ended.
        SetNow(deal.ended);
        auto* statistics = UserInfo<GameStatisticsInfoManager>::instance()->GetGameStatisticsInfoByStatisticsType(ToStatistics(deal.suit));
        UserInfo<AvatarInfoManager>::instance()->selectedAvatarInfo()->SetHintCountAD(0);
        // Time and play count are booked for losses as well. The remaining values change only
        // after a win.
        statistics->UpdatePlayTime(deal.play_time);
        statistics->PlayCountUp();
        // The answer for a deal that is lost or isn't a daily one, so the caller looks only at the
        // answers of daily deals.
        std::pair<bool, Trophy> daily{true, Trophy::None};
        if (deal.won) {
            statistics->ClearCountUp();
            const bool new_score = statistics->UpdateBestScore(deal.score);
            statistics->UpdateBestClearTime(deal.play_time);
            statistics->UpdateBestClearMove(deal.moves);
            if (deal.play_day != DateTime::MinValue()) {
                // The first part of the answer is true for a day won for the first time and false
                // for a replay. The second is the trophy this clear earned, if any.
                daily = UserInfo<DailyChallengeInfoManager>::instance()->GetDailyChallengeMonthInfoByMonthTime(deal.play_day)->ClearDay(deal.play_day);
            }
            if (auto* level = UserInfo<SpiderLevelInfoManager>::instance()->GetSpiderLevelInfoBySuitType(deal.suit)) {
                // Called for wins alone, so the lost deal of 4 February doesn't break the streak.
                // Suit 1 has fourteen wins with the replay, which make four rises of three wins
                // each and leave a streak of 2.
                level->ClearGame(true);
                level->AchieveBestScore(new_score);
            }
            // The running total lives in the cloud variables and not in the records. It is raised
            // before the submission, so the board receives the sum so far and not the single
            // deal's score.
            CloudVariables::SetTotalscore(CloudVariables::totalscore() + static_cast<uint32_t>(deal.score));
            service_->SubmitScore(AchievementCatalogue::kTotalScoreBoard, CloudVariables::totalscore());
            // Both lookups come after the counters have gone up, so this deal is included. Each
            // may answer with no achievement, hence the test before the id is used.
            for (const auto id : {AchievementCatalogue::ByClearCount(statistics->clearCount()),
                                  AchievementCatalogue::ByPlayCount(statistics->playCount())}) {
                if (id) service_->IncrementAchievement(*id, AchievementCatalogue::kFullProgress);
            }
        }
        // The text is taken after the last change to the records, because the next StartTitle
        // loads exactly this. The frame that follows lets the service carry out what the deal and
        // the save have asked of it.
        saved_ = registry().SaveToJsonText();
        service_->MoveFrame();
        return daily;
    }

    // Parsing is told not to throw, so a missing or broken file gives a discarded value and the
    // test fails on its checks rather than on an exception.
    static nlohmann::json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    std::vector<Deal> Season() const {
        // For example, 9 and 5 give 9 * 60 + 5 = 545 seconds.
        auto minutes = [](int m, int s) { return TimeSpan::FromSeconds(m * 60 + s); };
        // Suit 1's best values come from different deals: score 1200 from the third, but time 7:30
        // and 130 moves from the second. Code that copied one best deal as a whole would be
        // caught.
        std::vector<Deal> deals{
            {SpiderSuitType::Suit_1, true, 1000, minutes(9, 5), 140, {2024, 2, 1, 10, 0, 0}},
            {SpiderSuitType::Suit_1, true, 1100, minutes(7, 30), 130, {2024, 2, 2, 10, 0, 0}},
            {SpiderSuitType::Suit_1, true, 1200, minutes(8, 12), 150, {2024, 2, 3, 10, 0, 0}},
            {SpiderSuitType::Suit_1, false, 0, minutes(2, 0), 12, {2024, 2, 4, 10, 0, 0}},
            {SpiderSuitType::Suit_2, true, 800, minutes(12, 0), 170, {2024, 2, 5, 10, 0, 0}},
            {SpiderSuitType::Suit_4, true, 600, minutes(20, 1), 210, {2024, 2, 6, 10, 0, 0}},
        };
        // Ten daily wins, each with its own time, move count and clock second, so mixed-up days
        // show. None beats a February best: the quickest takes 10:01 and 161 moves.
        for (int day = 1; day <= 10; ++day) {
            deals.push_back({SpiderSuitType::Suit_1, true, 500, minutes(10, day), 160 + day, {2024, 3, day, 20, 30, day},
                             {2024, 3, day}});
        }
        return deals;
    }

    // Plays the part of the save file. It belongs to the fixture and so survives the change of
    // registry.
    std::string saved_;
    std::unique_ptr<PJ::Helper::CloudSaveServiceImpl> service_;
};

TEST_P(SeasonTest, ASeasonOfDealsSurvivesARestart) {
    const auto kind = GetParam();
    StartTitle(kind);
    // The flag follows the cloud load, which platform Other never asks for.
    EXPECT_EQ(game_->CloudLoaded(), kind != PlatformKind::Other);
    uint32_t total = 0;
    std::vector<std::pair<bool, Trophy>> daily_answers;
    for (const auto& deal : Season()) {
        const auto answer = Book(deal);
        if (deal.won) total += static_cast<uint32_t>(deal.score);
        if (deal.play_day != DateTime::MinValue()) daily_answers.push_back(answer);
        // Checked inside the loop, since the March wins raise the level further and the step from
        // 1 to 2 couldn't be seen afterwards.
        if (deal.ended.day == 3 && deal.ended.month == 2) {
            EXPECT_EQ(UserInfo<SpiderLevelInfoManager>::instance()->GetSpiderLevelInfoBySuitType(SpiderSuitType::Suit_1)->level(), 2)
                << "the third win in a row raises the level";
        }
    }
    // Nine clears bring no trophy and the tenth in the month brings bronze.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(daily_answers[static_cast<size_t>(i)], std::pair(true, i == 9 ? Trophy::Bronze : Trophy::None)) << i;
    // The same play day ended later in the evening. The stored clear time must stay at 20:30:10,
    // which the March loop below confirms for day 10.
    Deal replay = Season().back();
    replay.ended = {2024, 3, 10, 22, 0, 0};
    EXPECT_EQ(Book(replay), std::pair(false, Trophy::None)) << "a won day replayed";
    // The replay changes nothing in the calendar, but its score still counts. The total is 4700
    // from February, 5000 from March and 500 here, so 10200.
    total += 500;

    StartTitle(kind);  // a restart on the same data folder
    const auto saved = nlohmann::json::parse(registry().SaveToJsonText());
    for (const char* absent : {"GameRecord", "Achievement", "DailyQuest", "LevelChallenge"}) EXPECT_FALSE(saved.contains(absent)) << absent;

    // Per suit, both tiers, from the deals' own values.
    for (const auto suit : {SpiderSuitType::Suit_1, SpiderSuitType::Suit_2, SpiderSuitType::Suit_4}) {
        // The expected values are worked out again from the deals, independently of the records.
        // For suit 1 this gives 15 plays and 14 clears, counting the loss and the replay.
        int plays = 0, clears = 0, best_score = 0, best_moves = 0;
        TimeSpan time, best_time;
        auto deals = Season();
        deals.push_back(replay);
        for (const auto& deal : deals) {
            if (deal.suit != suit) continue;
            ++plays;
            time = time + deal.play_time;
            if (!deal.won) continue;
            ++clears;
            best_score = std::max(best_score, deal.score);
            // Zero means that no win has been seen yet, so the first win has to replace it
            // although its own number is larger. The best time below works the same way.
            if (best_moves == 0 || deal.moves < best_moves) best_moves = deal.moves;
            if (best_time.ticks == 0 || deal.play_time < best_time) best_time = deal.play_time;
        }
        const auto name = "statistics_" + ExtendMethod::EnumText(ToStatistics(suit));
        const auto& record = saved["GameStatistics"][name];
        // No reset has happened in this test, so the plain values and the indelible ones must
        // still agree.
        for (const std::string tier : {"", "indelible_"}) {
            EXPECT_EQ(record[tier + "play_count"], plays) << name;
            EXPECT_EQ(record[tier + "clear_count"], clears) << name;
            EXPECT_EQ(record[tier + "play_time"], time.ToText()) << name;
            EXPECT_EQ(record[tier + "best_clear_time"], best_time.ToText()) << name;
            EXPECT_EQ(record[tier + "best_clear_move"], best_moves) << name;
            EXPECT_EQ(record[tier + "best_score"], best_score) << name;
        }
    }
    // Thirteen wins in a row with one suit: levels 2, 3, 4, 5 after the 3rd, 6th, 9th and 12th.
    EXPECT_EQ(saved["SpiderLevel"]["suit_type_Suit_1"].dump(), R"({"level":5,"lose_streak_count":0,"suit_type":"Suit_1","win_streak_count":2})");
    // Streaks are kept per suit, so the single Suit_2 win stands at 1 regardless of the Suit_1
    // deals around it.
    EXPECT_EQ(saved["SpiderLevel"]["suit_type_Suit_2"]["win_streak_count"], 1);
    const auto& march = saved["DailyChallenge"]["month_2024_3"];
    // Stops the test when the size is wrong, because the loop reads the days through a const
    // reference, where a missing key must not be looked up.
    ASSERT_EQ(march.size(), 10u);
    for (int day = 1; day <= 10; ++day) {
        EXPECT_EQ(march["daily_" + std::to_string(day)]["clear_time"], (DateTime{2024, 3, day, 20, 30, day}).ToText());
    }

    const auto cloud = ReadJson(CloudFile());
    // Achievements go through the service directly and reach the file even on the platform that
    // loads no cloud copy.
    for (const char* id : {"FirstGameClear", "stagewon10", "Gameplay10"}) EXPECT_EQ(cloud["achievements"][id], 100.0) << id;
    if (kind != PlatformKind::Other) {
        EXPECT_EQ(cloud["variables"]["totalscore"], total);
        EXPECT_EQ(cloud["leaderboards"]["TotalScore"]["last"], total);
        // Three wins in February, ten in March and the replay.
        EXPECT_EQ(cloud["variables"]["indelible_clear_count_suit1"], 14);
        EXPECT_EQ(cloud["variables"]["best_clear_time_suit1"], saved["GameStatistics"]["statistics_Suit1"]["best_clear_time"]);
    } else {
        EXPECT_FALSE(cloud.contains("variables")) << "no cloud load, so nothing is uploaded over the cloud";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SeasonTest, ::testing::Values(PlatformKind::Other, PlatformKind::Android, PlatformKind::IOS),
                         [](const auto& info) { return std::string(engine::PlatformKindName(info.param)); });

// Uses the season's helpers without a platform parameter, so its test names the platform itself
// and must not call GetParam.
class CloudRoundTripTest : public SeasonTest {};

TEST_F(CloudRoundTripTest, TheCloudCopyCarriesTheStatisticsAcrossDevicesResetsAndFailedLoads) {
    StartTitle(PlatformKind::Android);
    for (const auto& deal : Season()) Book(deal);
    const auto first = ReadJson(CloudFile());
    // Six values in two tiers for three suits make 36, and totalscore is the last.
    ASSERT_EQ(first["variables"].size(), 37u);
    // Kept aside because the second device clears saved_, and the restart further down needs this
    // text again.
    const auto saved_text = saved_;

    // Another device: a fresh data folder holding only the cloud file.
    const auto other = folder_ / "other";
    std::filesystem::create_directories(other);
    std::filesystem::copy_file(CloudFile(), other / PJ::Helper::CloudSaveServiceImpl::kFileName);
    {
        saved_.clear();
        CloudSaveService::SetCurrent(nullptr);
        PJ::Helper::CloudSaveServiceImpl device(other / PJ::Helper::CloudSaveServiceImpl::kFileName);
        CloudSaveService::SetCurrent(&device);
        ASSERT_TRUE(LoadCloud(device));
        // No saved text is loaded here, so whatever statistics appear after the defaults can only
        // have come from the cloud copy.
        NewRegistry().DefaultSetting();
        for (const auto& key : CloudVariables::Keys()) {
            // The total is checked on its own below, where it also has to go on growing.
            if (key == "totalscore") continue;
            EXPECT_EQ(ToJsonValue(*device.GetVariable(key)), first["variables"][key]) << key;
        }
        // Thirteen wins with suit 1 and one each with suits 2 and 4. This test books no replay.
        EXPECT_EQ(UserInfo<GameStatisticsInfoManager>::instance()->GetCountOfTotalIndelibleClear(), 15);
        CloudVariables::SetTotalscore(CloudVariables::totalscore() + 100);
        registry().SaveToJsonText();
        device.MoveFrame();
        // The season's 9700 becomes 9800. A device that started its total again would write 100.
        EXPECT_EQ(ReadJson(other / PJ::Helper::CloudSaveServiceImpl::kFileName)["variables"]["totalscore"],
                  first["variables"]["totalscore"].get<uint32_t>() + 100) << "the total continues";
        // The local device is destroyed at the end of this block, so the pointer has to move back
        // to the longer-lived service first.
        CloudSaveService::SetCurrent(service_.get());
    }

    // A reset of all statistics, then a kill before the next save: the lifetime values survive.
    saved_ = saved_text;
    // The reset works on the records in memory, and saved_ isn't written afterwards. That is how
    // the test imitates a kill before the next save.
    UserInfo<GameStatisticsInfoManager>::instance()->ResetStatisticsAll();
    service_->MoveFrame();
    EXPECT_FALSE(ReadJson(CloudFile()).contains("variables")) << "the cloud copy is deleted";
    StartTitle(PlatformKind::Android);
    // The load still counts as a success although the file holds no variables. The records then
    // come from the saved text, which is why both totals below are 15.
    EXPECT_TRUE(game_->CloudLoaded());
    EXPECT_EQ(UserInfo<GameStatisticsInfoManager>::instance()->GetCountOfTotalIndelibleClear(), 15);
    EXPECT_EQ(UserInfo<GameStatisticsInfoManager>::instance()->GetCountOfTotalClear(), 15) << "the reset was never saved";
    EXPECT_TRUE(log_.sink().Contains("holds no statistics"));

    // A failed load: the records come from the saved text and the file stays as it is.
    const auto before = ReadJson(CloudFile()).dump();
    StartTitle(PlatformKind::Android, PJ::Helper::CloudSaveServiceImpl::Answer::Failure);
    EXPECT_FALSE(game_->CloudLoaded());
    EXPECT_EQ(UserInfo<GameStatisticsInfoManager>::instance()->GetCountOfTotalIndelibleClear(), 15);
    // Saving would normally update the cloud copy. With the flag off it must not, or records that
    // never saw the cloud would overwrite it.
    registry().SaveToJsonText();
    service_->MoveFrame();
    EXPECT_EQ(ReadJson(CloudFile()).dump(), before);
}

}  // namespace
}  // namespace Client::Info::User
