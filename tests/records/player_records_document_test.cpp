// The player-records document as a whole: the fresh install's bytes, round trips, and bad input.
#include <gtest/gtest.h>

#include <functional>

#include "records/currency_info_manager.h"

#include "records/achievement_info_manager.h"
#include "records/avatar_info_manager.h"
#include "records/daily_challenge_info_manager.h"
#include "records/game_record_info_manager.h"
#include "records/level_challenge_info_manager.h"
#include "records/spider_level_info_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/ranking_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

// The fresh install's members, with the shipped tables and a fixed clock.
std::string FreshGolden() {
    // The word SUIT stands where the suit's name goes. The key order matters, because the golden
    // text is compared as a string.
    const std::string statistics =
        R"({"statistics_type":"SUIT","play_count":0,"clear_count":0,"play_time":"00:00:00","best_clear_time":"00:00:00",)"
        R"("best_clear_move":0,"best_score":0,"indelible_play_count":0,"indelible_clear_count":0,)"
        R"("indelible_play_time":"00:00:00","indelible_best_clear_time":"00:00:00","indelible_best_clear_move":0,)"
        R"("indelible_best_score":0})";
    // Each call copies the template before replacing, so the next suit still finds the four
    // letters. The search is case-sensitive, so in the level template it passes over the key
    // suit_type and lands on the value.
    auto suit = [&](const char* name) {
        auto text = statistics;
        return text.replace(text.find("SUIT"), 4, name);
    };
    const std::string board = R"({"my_ranking_info":{"user_id":"","name":"","score":0}})";
    const std::string level = R"({"suit_type":"SUIT","level":1,"win_streak_count":0,"lose_streak_count":0})";
    auto level_of = [&](const char* name) {
        auto text = level;
        return text.replace(text.find("SUIT"), 4, name);
    };
    // The members stand in the order in which the test asks Members for them. GameRecord,
    // DailyQuest, LevelChallenge and Achievement are asked for too but have no text here, so a
    // fresh install that wrote one of them would fail the comparison.
    return R"("Avatar":{"id_count":1,"info_list":[{"unique_id":1,"avatar_id":1,"change_theme_count":0,"reviewed":false,)"
           R"("late":false,"prev_game_play_data":"","watchADCount":0,"hintCountAD":0}],"selected_avatar_uid":1},)"
           R"("Currency":{"currency_type_Coin":{"type":"Coin","value":10000}},)"
           R"("GameStatistics":{"statistics_Suit1":)" + suit("Suit1") + R"(,"statistics_Suit2":)" + suit("Suit2") +
           R"(,"statistics_Suit4":)" + suit("Suit4") + "}," +
           R"("Ranking":{"first_open":true,"ranking_Tier":)" + board + R"(,"ranking_Level":)" + board +
           R"(,"ranking_BestScore_normal":)" + board + R"(,"ranking_BestMove_normal":)" + board +
           R"(,"ranking_BestScore_Daily":)" + board + R"(,"ranking_BestMove_Daily":)" + board + "}," +
           R"("DailyChallenge":{"last_induce_time":"0001-01-01T00:00:00"},)"
           R"("SpiderLevel":{"suit_type_Suit_1":)" + level_of("Suit_1") + R"(,"suit_type_Suit_2":)" + level_of("Suit_2") +
           R"(,"suit_type_Suit_4":)" + level_of("Suit_4") + "}";
}

class PlayerRecordsDocumentTest : public Testing::PlayerRecordsFixture {
protected:
    // The level table is replaced by two chapters covering levels 1 to 20, so the level tests
    // don't depend on the shipped chapters. The other tables stay as shipped.
    PlayerRecordsDocumentTest() {
        Start({{"level_challenge_table.xml", R"(<level_challenge_table>
  <level_challenge_data chapter_id="1" name="First" begin_level="1" end_level="10" />
  <level_challenge_data chapter_id="2" name="Second" begin_level="11" end_level="20" />
</level_challenge_table>)"}});
    }

    // The members this work owns, cut out of the whole document (the theme members sit between).
    static std::string Members(const std::string& text, std::initializer_list<const char*> names) {
        // An ordered parse keeps the keys inside each member as they were written. The plain json
        // type would sort them, and the comparison could no longer see a change of order.
        const auto json = nlohmann::ordered_json::parse(text);
        std::string out;
        for (const char* name : names) {
            // A member that wasn't saved is left out rather than reported, so its absence shows up
            // as a difference from the golden text.
            if (!json.contains(name)) continue;
            out += std::string(out.empty() ? "" : ",") + "\"" + name + "\":" + json[name].dump();
        }
        return out;
    }
};

TEST_F(PlayerRecordsDocumentTest, FreshInstallIsTheGoldenTextAndReloadsByteForByte) {
    registry().DefaultSetting();
    const auto text = registry().SaveToJsonText();
    EXPECT_EQ(Members(text, {"Avatar", "Currency", "GameStatistics", "GameRecord", "Ranking", "DailyQuest", "DailyChallenge",
                             "LevelChallenge", "Achievement", "SpiderLevel"}),
              FreshGolden());
    // NewRegistry destroys the registry that wrote the text, so from here registry() is the
    // reloaded one and the last comparison sets it against the first one's output.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(text));
    EXPECT_EQ(registry().SaveToJsonText(), text);
}


TEST_F(PlayerRecordsDocumentTest, ARichDocumentRoundTripsByteForByte) {
    registry().DefaultSetting();
    auto* statistics = UserInfo<GameStatisticsInfoManager>::instance();
    // The best score adds the enum's value, which gives each suit a different number. Records
    // swapped between suits on loading would then change the text.
    for (const auto type : {StatisticsType::Suit1, StatisticsType::Suit2, StatisticsType::Suit4}) {
        auto* record = statistics->GetGameStatisticsInfoByStatisticsType(type);
        record->UpdatePlayTime(TimeSpan::FromSeconds(271.25));
        record->PlayCountUp();
        record->ClearCountUp();
        record->UpdateBestScore(700 + static_cast<int>(type));
        record->UpdateBestClearTime(TimeSpan::FromSeconds(271.25));
        record->UpdateBestClearMove(101);
    }
    auto& daily = *UserInfo<DailyChallengeInfoManager>::instance();
    // The loop clears 91 days: 31 in January, 29 in leap-year February and 31 in March. They fall
    // into three month entries.
    for (DateTime day{2024, 1, 1}; day <= DateTime{2024, 3, 31}; day = day.AddDays(1)) {
        // The clock is moved before Clear, which takes no time as an argument, so the days don't
        // share one moment.
        SetNow({day.year, day.month, day.day, 21, 5, 9});
        daily.GetDailyChallengeDayInfoByDayTime(day)->Clear();
    }
    // Runs after the loop, with the clock at 21:05:09 on 31 March, so the saved time differs from
    // the year 1 default.
    daily.RecordLastInduceTime();
    auto& avatars = *registry().GetUserInfoByUserInfoType<AvatarInfoManagerImpl>(UserInfoType::Avatar);
    // The fresh install already holds profile 1, so the new profile gets unique id 2, which the
    // last check of this test relies on.
    auto* second = avatars.CreateAvatarInfo(1);
    second->ChangeThemeCountUp();
    second->LateReview();
    second->SetHintCountAD(4);
    second->SetWatchADCount(11);
    // The value is itself JSON text with quotes, so it has to be escaped inside the document and
    // come back unchanged.
    second->SetPrevGamePlayData(R"({"unique_id":3})");
    avatars.SelectAvatarInfo(second->uniqueID());
    auto& rankings = *UserInfo<RankingInfoManager>::instance();
    rankings.LoadRankingInfoFromServerData(Data::Definition::RankingType::BestScore_Daily,
                                           R"({"a":{"nick_name":"Ann","score":900},"me":{"score":50,"myrank":0}})");
    // A fresh record holds true here, so a loader that ignored the saved value would be noticed.
    rankings.SetFirstOpen(false);
    UserInfo<LevelChallengeInfoManager>::instance()->ClearLevel(1);
    UserInfo<LevelChallengeInfoManager>::instance()->ClearLevel(2);
    UserInfo<GameRecordInfoManager>::instance()->UpdateGameRecordInfo(321);
    UserInfo<SpiderLevelInfoManager>::instance()->GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType::Suit_4)->ClearGame(true);

    const auto text = registry().SaveToJsonText();
    const auto json = nlohmann::json::parse(text);
    // Four members: last_induce_time and one each for January, February and March.
    EXPECT_EQ(json["DailyChallenge"].size(), 4u);
    EXPECT_EQ(json["LevelChallenge"].size(), 2u);
    EXPECT_TRUE(json["Ranking"]["ranking_BestScore_Daily"].contains("info_list"));
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(text));
    EXPECT_EQ(registry().SaveToJsonText(), text);
    // The text comparison shows that the selected id was saved. This shows that it also leads to
    // the right profile after loading.
    EXPECT_EQ(UserInfo<AvatarInfoManager>::instance()->selectedAvatarInfo()->uniqueID(), 2);
}

// Bad input: each case loads, logs the member and key, and falls back; nothing else is lost.
TEST_F(PlayerRecordsDocumentTest, MalformedMembersFallBackOneByOne) {
    // One broken document, a piece of the log line it should cause, and a check run once it is
    // loaded. Where logged has no characters, the log isn't looked at.
    struct Case {
        const char* text;
        const char* logged;
        std::function<bool()> fallback;
    };
    // The lookups go through instance() when they are called. Each case builds a new registry, so
    // a pointer taken here would be left dangling by the first one.
    auto coins = [] { return UserInfo<CurrencyInfoManager>::instance()->Value(Data::CurrencyType::Coin); };
    auto suit1 = [] {
        return UserInfo<GameStatisticsInfoManager>::instance()->GetGameStatisticsInfoByStatisticsType(StatisticsType::Suit1);
    };
    auto level1 = [] {
        return UserInfo<SpiderLevelInfoManager>::instance()->GetSpiderLevelInfoBySuitType(Data::Definition::SpiderSuitType::Suit_1);
    };
    // The fallback depends on where the damage sits. A Currency member of the wrong kind leaves
    // the default 10000 coins, but a bad value inside an existing coin entry reads as 0. Numbers
    // out of range are pulled in, so level 99 becomes 5 and a count of -4 becomes 0, while a level
    // of the wrong kind gives 1. Of two equal keys the later one counts, here 5.
    const Case cases[] = {
        {R"({"Currency":[1],"Avatar":{"id_count":"x"}})", "Currency", [&] { return coins() == 10000; }},
        {R"({"Currency":{"currency_type_Coin":{"value":"lots"}}})", "Currency.currency_type_Coin.value", [&] { return coins() == 0; }},
        {R"({"GameStatistics":{"statistics_Suit1":{"play_count":-4,"play_time":"1:2:3","statistics_type":"Suit9"}}})",
         "GameStatistics.statistics_Suit1.play_time", [&] { return suit1()->playCount() == 0 && suit1()->playTime().ticks == 0; }},
        {R"({"GameStatistics":{"statistics_Suit1":{"play_count":3,"play_count":5}}})", "", [&] { return suit1()->playCount() == 5; }},
        {R"({"SpiderLevel":{"suit_type_Suit_1":{"level":99}}})", "outside 1..5", [&] { return level1()->level() == 5; }},
        {R"({"SpiderLevel":{"suit_type_Suit_1":{"level":true}}})", "SpiderLevel.suit_type_Suit_1.level", [&] { return level1()->level() == 1; }},
        {R"({"Avatar":{"info_list":[{"unique_id":1,"avatar_id":9,"hintCountAD":-2}],"selected_avatar_uid":4}})",
         "Avatar.selected_avatar_uid", [] {
             // Profile 4 doesn't exist, so the selection must still end on some profile, and the
             // negative hint count must read as 0. The null test comes first because the other two
             // calls need a profile.
             const auto* profile = UserInfo<AvatarInfoManager>::instance()->selectedAvatarInfo();
             return profile && profile->HintCountAD() == 0 && !profile->isReviewable();
         }},
        {R"({"DailyChallenge":{"month_2024_0":{},"month_2024_2":{"daily_30":{"clear_time":"2024-02-30T00:00:00"}},"month_x":1}})",
         "DailyChallenge.month_2024_2.daily_30", [] { return UserInfo<DailyChallengeInfoManager>::instance()->GetCountOfTotalClearDay() == 0; }},
        {R"({"Ranking":{"ranking_Tier":{"my_ranking_info":{"score":"high"},"info_list":{}}}})", "Ranking.ranking_Tier", [] {
             // Index 0 is the group that the ranking_Tier member fills.
             return UserInfo<RankingInfoManager>::instance()->GetRankingInfoGroupByIndex(0)->myRankingInfo()->score() == 0;
         }},
        {R"({"LevelChallenge":{"level_3":{"cleared":"yes"}},"Achievement":{"achievement_id_1":7}})", "LevelChallenge.level_3.cleared",
         [] { return !UserInfo<LevelChallengeInfoManager>::instance()->IsClearedLevel(3); }},
        {R"({"GameRecord":{"record_list":[{"score":5,"record_time":"yesterday"}]}})", "GameRecord.record_list[0].record_time",
         [] { return UserInfo<GameRecordInfoManager>::instance()->GetGameRecordInfoByIndex(0)->recordTime() == DateTime::MinValue(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, or a line logged by an earlier one could satisfy this one's
        // check.
        log_.sink().Clear();
        ASSERT_TRUE(NewRegistry().LoadFromJsonText(c.text));
        if (*c.logged) {
            EXPECT_TRUE(log_.sink().Contains(c.logged));
        }
        EXPECT_TRUE(c.fallback());
        // Saving after the fallback shows that the repaired records can still be written.
        EXPECT_FALSE(registry().SaveToJsonText().empty());
    }
}

}  // namespace
}  // namespace Client::Info::User
