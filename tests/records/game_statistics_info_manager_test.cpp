/*
 * Checks the play statistics kept for the Suit1, Suit2 and Suit4 games, from booking a deal to
 * saving and loading it. A record holds values that a reset clears and a lifetime set, named
 * indelible, that survives it; the manager aggregates over the records. Saving produces JSON text
 * and copies the values into cloud variables, while loading picks a source by the cloud flag and
 * by what the cloud holds. Tests of loading therefore set up the service and the flag first and
 * then fill a new registry.
 */
#include "records/game_statistics_info_manager.h"

#include <gtest/gtest.h>

#include "records/cloud_variables.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

using Testing::PlayerRecordsFixture;

TimeSpan Minutes(double m) { return TimeSpan::FromSeconds(m * 60); }

class GameStatisticsTest : public PlayerRecordsFixture {
protected:
    GameStatisticsTest() { Start(); }

    // Looked up on each call because NewRegistry() replaces the registry; a reference kept from
    // before would still name the old manager.
    GameStatisticsInfoManagerImpl& manager() {
        return *registry().GetUserInfoByUserInfoType<GameStatisticsInfoManagerImpl>(UserInfoType::GameStatistics);
    }
    GameStatisticsInfoImpl& suit(StatisticsType type) {
        return *static_cast<GameStatisticsInfoImpl*>(manager().GetGameStatisticsInfoByStatisticsType(type));
    }
    // A finished deal booked in the play state's order.
    void Book(StatisticsType type, bool won, int score, TimeSpan time, int moves) {
        auto& record = suit(type);
        record.UpdatePlayTime(time);
        record.PlayCountUp();
        // A lost deal adds play time and a play, but leaves the clear count and the bests alone.
        if (!won) return;
        record.ClearCountUp();
        record.UpdateBestScore(score);
        record.UpdateBestClearTime(time);
        record.UpdateBestClearMove(moves);
    }
    nlohmann::json Saved() {
        return nlohmann::json::parse(registry().SaveToJsonText())["GameStatistics"];
    }
};

TEST_F(GameStatisticsTest, BestsAreTakenPerTierAndAnswerForTheResettableOne) {
    registry().DefaultSetting();
    auto& one = suit(StatisticsType::Suit1);
    EXPECT_FALSE(one.UpdateBestScore(0)) << "a score must exceed the best";
    EXPECT_FALSE(one.UpdateBestScore(-5));
    // For moves and times, where lower wins, a stored 0 means no best yet, so the first real value
    // is accepted: 120 replaces 0 although it is larger. For scores, where higher wins, 0 is an
    // ordinary start that neither 0 nor -5 beats.
    EXPECT_TRUE(one.UpdateBestClearMove(0)) << "taken, and still means none";
    EXPECT_EQ(one.bestClearMove(), 0);
    EXPECT_TRUE(one.UpdateBestClearMove(120));
    EXPECT_TRUE(one.UpdateBestScore(900));
    EXPECT_TRUE(one.UpdateBestClearTime(Minutes(5)));
    EXPECT_FALSE(one.UpdateBestClearTime(Minutes(5))) << "equal to the best";
    EXPECT_TRUE(one.UpdateBestClearTime(Minutes(4)));
    // From here the two tiers differ. The return value answers for the resettable one, so 512
    // points, 130 moves and 6 minutes are accepted as new bests while 900, 120 and 4 minutes
    // remain the lifetime ones.
    one.ResetStatistics();
    EXPECT_TRUE(one.UpdateBestScore(512));
    EXPECT_EQ(one.bestScore(), 512);
    EXPECT_EQ(one.indelibleBestScore(), 900);
    EXPECT_TRUE(one.UpdateBestClearMove(130));
    EXPECT_EQ(one.indelibleBestClearMove(), 120);
    EXPECT_TRUE(one.UpdateBestClearTime(Minutes(6)));
    EXPECT_EQ(one.indelibleBestClearTime(), Minutes(4));
}

TEST_F(GameStatisticsTest, RatesAndAggregatesSkipRecordsWithoutABest) {
    registry().DefaultSetting();
    // With no deal played the rates are 0 and not the result of dividing 0 by 0.
    EXPECT_EQ(manager().GetTimeOfBestClear(), TimeSpan{});
    EXPECT_EQ(manager().GetCountOfBestClearMove(), 0);
    EXPECT_EQ(suit(StatisticsType::Suit1).clearRate(), 0.f);
    EXPECT_EQ(manager().GetRateOfTotalClear(), 0.f);
    Book(StatisticsType::Suit2, true, 700, Minutes(5), 150);
    Book(StatisticsType::Suit4, true, 300, Minutes(3), 180);
    Book(StatisticsType::Suit4, false, 0, Minutes(1), 0);
    Book(StatisticsType::Suit4, false, 0, Minutes(1), 0);
    // Suit1 has no best, and its zeros must not win a minimum: the time is the lower of 5 and 3
    // minutes, the moves the lower of 150 and 180. Suit4 won 1 of 3 deals and the records together
    // 2 of 4, in 5 + 3 + 1 + 1 = 10 minutes.
    EXPECT_EQ(manager().GetTimeOfBestClear(), Minutes(3));
    EXPECT_EQ(manager().GetCountOfBestClearMove(), 150);
    EXPECT_EQ(manager().GetScoreOfBestClear(), 700);
    EXPECT_EQ(suit(StatisticsType::Suit4).clearRate(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(suit(StatisticsType::Suit4).clearRate(), 0.3333333f);
    EXPECT_EQ(manager().GetCountOfTotalPlay(), 4);
    EXPECT_EQ(manager().GetCountOfTotalClear(), 2);
    EXPECT_EQ(manager().GetRateOfTotalClear(), 0.5f);
    EXPECT_EQ(manager().GetTimeOfPlay(), Minutes(10));
    int plays = 0, clears = 0;
    // Suit4 already has 3 plays and 1 clear, so events raised before the increment would report 3
    // and 1 instead of 4 and 2.
    suit(StatisticsType::Suit4).onPlayCountUp = [&](GameStatisticsInfo& r) { plays = r.playCount(); };
    suit(StatisticsType::Suit4).onClearCountUp = [&](GameStatisticsInfo& r) { clears = r.clearCount(); };
    Book(StatisticsType::Suit4, true, 100, Minutes(2), 90);
    EXPECT_EQ(plays, 4) << "raised after the count";
    EXPECT_EQ(clears, 2);
}

TEST_F(GameStatisticsTest, ResetsKeepTheLifetimeValuesAndDeleteTheCloud) {
    registry().DefaultSetting();
    Book(StatisticsType::Suit1, true, 500, Minutes(3), 100);
    Book(StatisticsType::Suit2, true, 600, Minutes(4), 110);
    const auto suit1 = suit(StatisticsType::Suit1).values();
    suit(StatisticsType::Suit2).ResetStatistics();
    EXPECT_EQ(suit(StatisticsType::Suit2).values(), GameStatisticsInfoImpl::Values{});
    EXPECT_EQ(suit(StatisticsType::Suit2).indeliblePlayCount(), 1);
    EXPECT_EQ(suit(StatisticsType::Suit2).indelibleBestScore(), 600);
    EXPECT_EQ(suit(StatisticsType::Suit1).values(), suit1);
    EXPECT_FALSE(manager().isFirstPlay());

    ASSERT_TRUE(LoadCloud(cloud_));
    // Emptied after loading so that the comparison below sees the calls of the reset alone.
    cloud_.ClearCallLog();
    CloudVariables::SetTotalscore(1100);
    manager().ResetStatisticsAll();
    EXPECT_EQ(cloud_.callLog(), std::vector<std::string>{"DeleteAll()"});
    EXPECT_EQ(CloudVariables::totalscore(), 0u);
    EXPECT_EQ(manager().GetCountOfTotalClear(), 0);
    EXPECT_EQ(manager().GetCountOfTotalIndelibleClear(), 2);
    registry().SaveToJsonText();
    cloud_.MoveFrame();
    const auto& variables = cloud_.cloudCopy()["variables"];
    EXPECT_EQ(variables["play_count_suit1"], 0);
    // A zero time written by a save reads 00:00:00, while a time variable that was declared but
    // not written holds 0. The text therefore shows that the save after the reset filled the cloud
    // again, lifetime values included.
    EXPECT_EQ(variables["best_clear_time_suit1"], "00:00:00");
    EXPECT_EQ(variables["indelible_play_count_suit1"], 1);
    EXPECT_EQ(variables["indelible_best_score_suit2"], 600);
    EXPECT_EQ(variables["totalscore"], 0);
}

TEST_F(GameStatisticsTest, TheThirtySevenCloudVariablesInTheirOrder) {
    registry().DefaultSetting();
    registry().SaveToJsonText();
    const auto& declared = cloud_.declarations();
    ASSERT_EQ(declared.size(), 37u);
    EXPECT_EQ(declared[0].key, "play_count_suit1");
    EXPECT_EQ(declared[1].key, "play_count_suit2");
    EXPECT_EQ(declared[2].key, "play_count_suit4");
    EXPECT_EQ(declared[6].key, "play_time_suit1");
    EXPECT_EQ(declared[35].key, "indelible_best_score_suit4");
    EXPECT_EQ(declared[36].key, "totalscore");
    const char* stems[] = {"play_count", "clear_count", "play_time", "best_clear_time", "best_clear_move", "best_score",
                           "indelible_play_count", "indelible_clear_count", "indelible_play_time",
                           "indelible_best_clear_time", "indelible_best_clear_move", "indelible_best_score"};
    // Three neighbouring entries share a stem and differ in suit, so i / 3 picks the stem and i %
    // 3 the digit: 35 gives stem 11 and digit 4, indelible_best_score_suit4. Twelve stems make 36
    // entries, and totalscore follows as the last.
    for (size_t i = 0; i < 36; ++i) {
        const std::string stem = stems[i / 3];
        EXPECT_EQ(declared[i].key, stem + std::string("_suit") + "124"[i % 3]);
        EXPECT_EQ(declared[i].rule, CloudConflictRule::LatestWins);
        const bool text = stem.ends_with("_time");
        EXPECT_EQ(declared[i].initial, text ? CloudValue(std::string("0")) : CloudValue(int32_t{0})) << declared[i].key;
    }
    EXPECT_EQ(declared[36].initial, CloudValue(uint32_t{0}));
}

TEST_F(GameStatisticsTest, SaveCloudWritesOnlyItsOwnSuit) {
    registry().DefaultSetting();
    Book(StatisticsType::Suit1, true, 500, Minutes(3), 100);
    // The argument picks the variables and the record supplies the values, so Suit1's numbers go
    // to the Suit2 variables on purpose. Variables of the other suits must keep their starting
    // values, and play_time_suit2 receives the 3 minutes booked for Suit1.
    suit(StatisticsType::Suit1).SaveCloud(StatisticsType::Suit2);
    for (const auto& key : CloudVariables::Keys()) {
        const auto value = cloud_.GetVariable(key);
        ASSERT_TRUE(value.has_value()) << key;
        const bool suit2 = key.ends_with("_suit2");
        if (key == "play_count_suit2" || key == "clear_count_suit2" || key == "indelible_best_score_suit2") {
            EXPECT_NE(*value, CloudValue(int32_t{0})) << key;
        } else if (!suit2) {
            EXPECT_TRUE(*value == CloudValue(int32_t{0}) || *value == CloudValue(std::string("0")) ||
                        *value == CloudValue(uint32_t{0}))
                << key;
        }
    }
    EXPECT_EQ(cloud_.GetVariable("play_time_suit2"), CloudValue(std::string("00:03:00")));
    suit(StatisticsType::Suit1).SaveCloud(StatisticsType::Unknown);  // writes nothing, no crash
}

TEST_F(GameStatisticsTest, UploadIsAskedOnlyWhileTheCloudCopyIsLoaded) {
    for (const bool loaded : {false, true}) {
        PJ::Helper::CloudSaveServiceImpl cloud;
        CloudSaveService::SetCurrent(&cloud);
        if (loaded) LoadCloud(cloud);
        // The flag is set before the registry is filled and the log is cleared afterwards, so the
        // calls seen below come from the save. The variables are copied in both passes, but
        // SaveAll() is requested just in the loaded one.
        game_->SetCloudLoaded(loaded);
        NewRegistry().DefaultSetting();
        cloud.ClearCallLog();
        registry().SaveToJsonText();
        const bool uploaded = !cloud.callLog().empty() && cloud.callLog().back() == "SaveAll()";
        EXPECT_EQ(uploaded, loaded);
        EXPECT_EQ(cloud.GetVariable("play_count_suit1"), CloudValue(int32_t{0})) << "copied at every save";
        // The local service is destroyed at the end of the pass, so the current pointer goes back
        // to cloud_ first.
        CloudSaveService::SetCurrent(&cloud_);
    }
}

// Where the values come from, by the cloud flag, the saved member and what the cloud holds.
TEST_F(GameStatisticsTest, CloudPrecedence) {
    const std::string saved = R"({"GameStatistics":{"statistics_Suit1":{"play_count":7,"indelible_play_count":9}}})";
    enum class Source { Saved, Cloud, Zero };
    struct Case {
        bool loaded;
        bool member;
        bool cloud_written;
        Source expected;
    };
    // With the flag off the cloud is ignored even when it holds values. With it on, written cloud
    // values win over the saved member, the member is used when the cloud has none, and without
    // either the record starts at zero.
    const Case cases[] = {
        {false, true, true, Source::Saved},  {false, true, false, Source::Saved}, {false, false, true, Source::Zero},
        {true, true, true, Source::Cloud},   {true, true, false, Source::Saved},  {true, false, true, Source::Cloud},
        {true, false, false, Source::Zero},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loaded " << c.loaded << " member " << c.member << " cloud " << c.cloud_written);
        const auto file = folder_ / "cloud.json";
        // The previous case's file would otherwise still be found in a case where the cloud has
        // written nothing.
        std::filesystem::remove(file);
        if (c.cloud_written) folder_.Write("cloud.json", R"({"variables":{"play_count_suit1":3,"indelible_play_count_suit1":4,"play_time_suit1":"00:02:00"}})");
        PJ::Helper::CloudSaveServiceImpl cloud(file);
        CloudSaveService::SetCurrent(&cloud);
        if (c.loaded) {
            ASSERT_TRUE(LoadCloud(cloud));
        }
        game_->SetCloudLoaded(c.loaded);
        // The source is chosen while loading, so the service and the flag must be in place before
        // this call.
        ASSERT_TRUE(NewRegistry().LoadFromJsonText(c.member ? saved : "{}"));
        const auto& one = suit(StatisticsType::Suit1);
        const int expected_plays = c.expected == Source::Saved ? 7 : c.expected == Source::Cloud ? 3 : 0;
        const int expected_lifetime = c.expected == Source::Saved ? 9 : c.expected == Source::Cloud ? 4 : 0;
        EXPECT_EQ(one.playCount(), expected_plays);
        EXPECT_EQ(one.indeliblePlayCount(), expected_lifetime);
        // The saved member has no play time. It stays zero in the first case although the cloud
        // holds 2 minutes, which shows that the two sources are not mixed.
        EXPECT_EQ(one.playTime(), c.expected == Source::Cloud ? Minutes(2) : TimeSpan{});
        CloudSaveService::SetCurrent(&cloud_);
    }
}

TEST_F(GameStatisticsTest, OldListFormAndMismatchedTypes) {
    log_.sink().Clear();
    // The entry at index 2 has an unknown type and the one at index 4 is a bare number. Both are
    // logged by index and skipped without failing the load, so the 50 plays are dropped and three
    // records remain.
    ASSERT_TRUE(registry().LoadFromJsonText(
        R"({"GameStatistics":{"statistics_list":[)"
        R"({"statistics_type":"Suit1","play_count":1},{"statistics_type":"Suit2","clear_count":2},)"
        R"({"statistics_type":"Unknown","play_count":50},{"statistics_type":"Suit1","play_count":5},7]}})"));
    EXPECT_EQ(suit(StatisticsType::Suit1).playCount(), 5) << "a repeated suit replaces the earlier one";
    EXPECT_EQ(suit(StatisticsType::Suit2).clearCount(), 2);
    EXPECT_EQ(suit(StatisticsType::Suit4).values(), GameStatisticsInfoImpl::Values{}) << "a missing suit exists";
    EXPECT_EQ(manager().GetCountOfGameStatisticsInfo(), 3);
    EXPECT_TRUE(log_.sink().Contains("statistics_list[2].statistics_type"));
    EXPECT_TRUE(log_.sink().Contains("statistics_list[4]: not an object"));
    // Saving writes one member for each suit, so a list is converted by the first save after
    // loading it.
    const auto saved = Saved();
    EXPECT_FALSE(saved.contains("statistics_list"));
    EXPECT_EQ(saved["statistics_Suit1"]["play_count"], 5);

    // The member name says Suit2 while the type inside says Suit1. The record goes by the name,
    // and both the mismatch and the negative count are logged with their paths.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"GameStatistics":{"statistics_Suit2":{"statistics_type":"Suit1","play_count":4,"clear_count":-3}}})"));
    EXPECT_EQ(suit(StatisticsType::Suit2).statisticsType(), StatisticsType::Suit2) << "the key decides";
    EXPECT_EQ(suit(StatisticsType::Suit2).playCount(), 4);
    EXPECT_EQ(suit(StatisticsType::Suit2).clearCount(), 0) << "a negative count reads as 0";
    EXPECT_EQ(suit(StatisticsType::Suit1).playCount(), 0);
    EXPECT_TRUE(log_.sink().Contains("GameStatistics.statistics_Suit2.statistics_type"));
    EXPECT_TRUE(log_.sink().Contains("GameStatistics.statistics_Suit2.clear_count"));
}

TEST_F(GameStatisticsTest, OldListUnderTheCloudTakesTheCloudValuesOfEachType) {
    // The cloud holds 8 plays for Suit2 against 1 in the list, so the result tells which source
    // won. Suit4 appears in the cloud alone.
    folder_.Write("cloud.json", R"({"variables":{"play_count_suit2":8,"play_count_suit4":6}})");
    PJ::Helper::CloudSaveServiceImpl cloud(folder_ / "cloud.json");
    CloudSaveService::SetCurrent(&cloud);
    ASSERT_TRUE(LoadCloud(cloud));
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"GameStatistics":{"statistics_list":[{"statistics_type":"Suit2","play_count":1}]}})"));
    EXPECT_EQ(suit(StatisticsType::Suit2).playCount(), 8);
    EXPECT_EQ(suit(StatisticsType::Suit4).playCount(), 6) << "a suit the list leaves out is made from the cloud";
    CloudSaveService::SetCurrent(&cloud_);
}

}  // namespace
}  // namespace Client::Info::User
