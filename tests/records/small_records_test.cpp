// Coins, best game records, rankings, quests, the level ladder and achievements: records nothing in
// the game feeds, so their saved forms and rules are what bind.
#include <gtest/gtest.h>

#include "records/achievement_catalogue.h"
#include "records/achievement_info_manager.h"
#include "records/currency_info_manager.h"
#include "records/daily_quest_info_manager.h"
#include "records/game_record_info_manager.h"
#include "records/level_challenge_info_manager.h"
#include "records/ranking_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

using Data::CurrencyType;
using Data::Definition::RankingType;

// Checks the small player records through one registry, mostly by changing a record, saving the
// registry to JSON text, and reading hand-written JSON back into a new registry. The shared
// fixture loads small XML tables and applies the defaults before each test body, so expected
// values follow from the rows here. References taken from one registry are not reused after
// NewRegistry; each test fetches the record again. The achievement catalogue at the end is a plain
// lookup and needs no fixture.
constexpr const char* kRankings = R"(<ranking_table>
  <ranking_data ranking_type="BestScore_normal" player_name="Ann" score="500" />
  <ranking_data ranking_type="BestScore_normal" player_name="Bob" score="300" />
  <ranking_data ranking_type="BestScore_normal" player_name="Cid" score="0" />
  <ranking_data ranking_type="BestMove_normal" player_name="Dee" score="120" />
  <ranking_data ranking_type="BestMove_normal" player_name="Eve" score="90" />
</ranking_table>)";
// The two chapters meet without a gap, 1 to 10 and 11 to 20, so crossing from level 10 to 11 and
// running off the end at 20 can both be tested.
constexpr const char* kChapters = R"(<level_challenge_table>
  <level_challenge_data chapter_id="1" name="First" begin_level="1" end_level="10" />
  <level_challenge_data chapter_id="2" name="Second" begin_level="11" end_level="20" />
</level_challenge_table>)";
// Achievement 3 needs a count of 5 and has a compare value of 2; achievement 4 needs a count of 0,
// which makes it complete from the start.
constexpr const char* kAchievements = R"(<achievement_table>
  <achievement_data achievement_id="3" name="Five" description="" achievement_type="PlayCount" compare_type="EqualLess" compare_value="2" achieve_count="5" gpgs_id="g3" game_center_id="a3" />
  <achievement_data achievement_id="4" name="None" description="" achievement_type="ThemeChange" compare_type="Equal" compare_value="-1" achieve_count="0" gpgs_id="" game_center_id="" />
</achievement_table>)";

class SmallRecordsTest : public Testing::PlayerRecordsFixture {
protected:
    // Start supplies the tables before DefaultSetting sets up the records, so boards, levels and
    // achievements already exist when a test body begins.
    SmallRecordsTest() {
        Start({{"ranking_table.xml", kRankings}, {"level_challenge_table.xml", kChapters},
               {"achievement_table.xml", kAchievements}});
        registry().DefaultSetting();
    }
    // Dereferences the lookup unchecked, so the type value and T must belong together. The
    // reference belongs to the current registry; call this again after NewRegistry.
    template <class T>
    T& Get(UserInfoType type) {
        return *registry().GetUserInfoByUserInfoType<T>(type);
    }
    // Saves the whole registry and picks one top-level member. A missing name yields null, because
    // operator[] on a non-const JSON object inserts a null value; the is_null checks rely on that.
    // The ordered JSON type keeps members in written order, which lets tests compare exact dump
    // text.
    nlohmann::ordered_json Member(const char* name) {
        return nlohmann::ordered_json::parse(registry().SaveToJsonText())[name];
    }
};

TEST_F(SmallRecordsTest, Coins) {
    auto& coins = Get<CurrencyInfoManagerImpl>(UserInfoType::Currency);
    EXPECT_EQ(Member("Currency").dump(), R"({"currency_type_Coin":{"type":"Coin","value":10000}})");
    EXPECT_FALSE(coins.IsConsumable(CurrencyType::Coin, 10001));
    EXPECT_TRUE(coins.IsConsumable(CurrencyType::Coin, 10000));
    // Spending 15000 of 10000 leaves 0, not -5000: the balance is floored.
    coins.Consume(CurrencyType::Coin, 15000);
    EXPECT_EQ(coins.Value(CurrencyType::Coin), 0);
    // From 0 this lands exactly on the maximum, so the next supply of 5 would overflow without
    // saturation.
    coins.Supply(CurrencyType::Coin, INT32_MAX);
    coins.Supply(CurrencyType::Coin, 5);
    EXPECT_EQ(coins.Value(CurrencyType::Coin), INT32_MAX) << "saturates";
    EXPECT_EQ(coins.Value(CurrencyType::Unknown), 0);
    coins.Supply(CurrencyType::Unknown, 5);
    // A missing coin entry gives the default 10000, while an entry without a value gives 0. The
    // entry with only a value still loads as 77, so the member name is enough to identify the
    // currency.
    for (const auto& [member, expected] : {std::pair{R"({"x":1})", 10000}, {R"({"currency_type_Coin":{"type":"Coin"}})", 0},
                                          {R"({"currency_type_Coin":{"value":77}})", 77}, {"{}", 10000}}) {
        ASSERT_TRUE(NewRegistry().LoadFromJsonText(std::string(R"({"Currency":)") + member + "}"));
        EXPECT_EQ(Get<CurrencyInfoManagerImpl>(UserInfoType::Currency).Value(CurrencyType::Coin), expected) << member;
    }
}

TEST_F(SmallRecordsTest, BestRecordsKeepTheTenHighestAndAnswerACopy) {
    auto& records = Get<GameRecordInfoManagerImpl>(UserInfoType::GameRecord);
    EXPECT_TRUE(Member("GameRecord").is_null()) << "no member while empty";
    // Scores 100 to 190 fill all ten places, so the next one must push something out.
    for (int i = 0; i < 10; ++i) records.UpdateGameRecordInfo(100 + i * 10);
    // 50 is below all ten, so it is itself the record dropped. It comes back with rank 11, the
    // place it would have taken.
    const auto dropped = records.UpdateGameRecordInfo(50);
    EXPECT_EQ(dropped.score(), 50);
    EXPECT_EQ(dropped.rank(), 11);
    EXPECT_EQ(records.GetCountOfGameRecordInfo(), 10);
    EXPECT_EQ(records.GetGameRecordInfoByRank(1)->score(), 190);
    EXPECT_EQ(records.GetGameRecordInfoAtLast()->score(), 100);
    // Equal scores: the earlier first; equal times keep their order.
    SetNow({2024, 5, 1, 9, 31, 0});
    // A second 190 pushes out the 100 and ties with the first, which was recorded a minute earlier
    // and must stay on top.
    records.UpdateGameRecordInfo(190);
    EXPECT_EQ(records.GetGameRecordInfoByIndex(0)->recordTime(), (DateTime{2024, 5, 1, 9, 30, 0}));
    EXPECT_EQ(records.GetGameRecordInfoByIndex(1)->recordTime(), (DateTime{2024, 5, 1, 9, 31, 0}));
    const auto saved = Member("GameRecord");
    EXPECT_EQ(saved["record_list"][0].dump(), R"({"rank":1,"score":190,"record_time":"2024-05-01T09:30:00"})");
    // The saved order is kept although the ranks say otherwise, so the score of 5 stays at index
    // 0. The bare 3 is not an object and is skipped.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(R"({"GameRecord":{"record_list":[{"rank":2,"score":5},{"rank":1,"score":9},3]}})"));
    auto& loaded = Get<GameRecordInfoManagerImpl>(UserInfoType::GameRecord);
    EXPECT_EQ(loaded.GetCountOfGameRecordInfo(), 2) << "appended without re-ranking";
    EXPECT_EQ(loaded.GetGameRecordInfoByIndex(0)->score(), 5);
}

TEST_F(SmallRecordsTest, RankingBoards) {
    auto& rankings = Get<RankingInfoManagerImpl>(UserInfoType::Ranking);
    auto* high = rankings.GetRankingInfoGroupByRankingType(RankingType::BestScore_normal);
    // The player's own entry is listed among the table rows: 400 falls between 500 and 300 and
    // takes rank 2. The row with score 0 counts as unranked, so it gets rank 0 at the end.
    rankings.UpdateMyScore(RankingType::BestScore_normal, 400);
    EXPECT_EQ(high->GetCountOfRankingInfo(), 4);
    std::vector<std::pair<std::string, int>> ranks;
    for (int i = 0; i < 4; ++i) ranks.emplace_back(high->GetRankingInfoByIndex(i)->name(), high->GetRankingInfoByIndex(i)->rank());
    EXPECT_EQ(ranks, (std::vector<std::pair<std::string, int>>{{"Ann", 1}, {"", 2}, {"Bob", 3}, {"Cid", 0}}));
    EXPECT_EQ(high->myRankingInfo()->userID(), "unknown");

    auto* moves = rankings.GetRankingInfoGroupByRankingType(RankingType::BestMove_normal);
    // Reads the board afresh on each call as score and rank pairs, so the same lambda shows the
    // order before and after an update.
    auto order = [&] {
        std::vector<std::pair<int, int>> list;
        for (int i = 0; i < moves->GetCountOfRankingInfo(); ++i) {
            list.emplace_back(moves->GetRankingInfoByIndex(i)->score(), moves->GetRankingInfoByIndex(i)->rank());
        }
        return list;
    };
    // Fewer moves rank higher here. The player's unset 0 must still go last with rank 0; plain
    // ascending order would put it first.
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{90, 1}, {120, 2}, {0, 0}}));
    moves->UpdateMyScore(100);
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{90, 1}, {100, 2}, {120, 3}}));
    // 130 is worse than the 100 already held, so the board does not change.
    moves->UpdateMyScore(130);
    EXPECT_EQ(order(), (std::vector<std::pair<int, int>>{{90, 1}, {100, 2}, {120, 3}}));
    moves->ResetMyScore();
    EXPECT_EQ(moves->myRankingInfo()->score(), 0) << "local board";

    // A server answer with the player's entry, then one without.
    auto* tier = rankings.GetRankingInfoGroupByRankingType(RankingType::Tier);
    // Set above the 60 in the coming server answer, so the merge has to choose between two
    // different scores.
    tier->UpdateMyScore(70);
    // The entry with myrank becomes the player's own and brings its user id. Values of the wrong
    // type do not reject the answer: the text score of u2 reads as 0.
    rankings.LoadRankingInfoFromServerData(RankingType::Tier,
                                           R"({"u1":{"nick_name":"Zed","score":80},"me":{"nick_name":5,"score":60,"myrank":1},"u2":{"score":"x"}})");
    EXPECT_EQ(tier->myRankingInfo()->userID(), "me");
    EXPECT_EQ(tier->myRankingInfo()->score(), 70) << "the larger of old and new";
    EXPECT_EQ(tier->GetRankingInfoByUserID("u1")->name(), "Zed");
    EXPECT_EQ(tier->GetRankingInfoByUserID("u2")->score(), 0);
    tier->ResetMyScore();
    EXPECT_EQ(tier->myRankingInfo()->score(), 70) << "a server board keeps the score";
    auto* level = rankings.GetRankingInfoGroupByRankingType(RankingType::Level);
    // With no entry for the player, the board still holds two: u1 and the own entry, which keeps
    // the id "unknown".
    rankings.LoadRankingInfoFromServerData(RankingType::Level, R"({"u1":{"score":3}})");
    EXPECT_EQ(level->GetCountOfRankingInfo(), 2);
    EXPECT_EQ(level->GetRankingInfoByUserID("unknown"), level->myRankingInfo());
    // Unparsable text leaves the previous entries in place instead of emptying the board.
    rankings.LoadRankingInfoFromServerData(RankingType::Level, "not json");
    EXPECT_EQ(level->GetCountOfRankingInfo(), 2);

    const auto saved = Member("Ranking");
    // The own entry is saved apart from info_list, so it is not written twice.
    EXPECT_EQ(saved["ranking_Tier"].dump(), R"({"my_ranking_info":{"user_id":"me","name":"","score":70},)"
                                            R"("info_list":[{"user_id":"u1","name":"Zed","score":80},{"user_id":"u2","name":"","score":0}]})");
    EXPECT_FALSE(saved["ranking_BestScore_normal"].contains("info_list")) << "local boards list nobody";
    // Of three listed entries only the first "a" survives; with the own entry that makes two. The
    // log names the repeat by its path, index 1.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"Ranking":{"first_open":false,"ranking_Tier":{"my_ranking_info":{"user_id":"me","score":5},)"
        R"("info_list":[{"user_id":"a","score":9},{"user_id":"a","score":1},{"user_id":"me","score":2}]}}})"));
    auto& reloaded = Get<RankingInfoManagerImpl>(UserInfoType::Ranking);
    EXPECT_FALSE(reloaded.isFirstOpen());
    auto* board = reloaded.GetRankingInfoGroupByRankingType(RankingType::Tier);
    EXPECT_EQ(board->GetCountOfRankingInfo(), 2) << "repeats and the own id dropped";
    EXPECT_EQ(board->GetRankingInfoByUserID("a")->score(), 9) << "the first kept";
    EXPECT_TRUE(log_.sink().Contains("Ranking.ranking_Tier.info_list[1]"));
}

TEST_F(SmallRecordsTest, QuestsKeepWhatIsSaved) {
    EXPECT_TRUE(Member("DailyQuest").is_null());
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"DailyQuest":{"quest_list":[{"unique_id":7,"quest_id":1},{"unique_id":9,"quest_id":2,"achieve_count":3},)"
        R"({"unique_id":7,"quest_id":5}]}})"));
    auto& quests = Get<DailyQuestInfoManagerImpl>(UserInfoType::DailyQuest);
    // Compares pointers: both lookups must answer the same object, not equal copies.
    EXPECT_EQ(quests.GetDailyQuestInfoByUniqueID(9), quests.GetDailyQuestInfoByIndex(1));
    EXPECT_EQ(quests.GetDailyQuestInfoByUniqueID(7)->questID(), 1) << "the first of a repeated id";
    EXPECT_EQ(quests.GetDailyQuestInfoByIndex(3), nullptr);
    EXPECT_EQ(quests.GetDailyQuestInfoByIndex(0)->questData(), nullptr) << "no quest rows";
    // The repeated id 7 is hidden from lookup by id but still written back, so loading and saving
    // loses no entry.
    EXPECT_EQ(Member("DailyQuest")["quest_list"].size(), 3u) << "saved back whole";
}

TEST_F(SmallRecordsTest, LevelLadder) {
    auto& ladder = Get<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge);
    EXPECT_TRUE(Member("LevelChallenge").is_null());
    // Level 1 has nothing before it, so its previous level counts as cleared.
    EXPECT_TRUE(ladder.IsClearedPrevLevel(1));
    EXPECT_FALSE(ladder.IsExistPrevChapter(1));
    EXPECT_FALSE(ladder.IsExistNextChapter(2));
    // An unknown chapter id falls back to the first chapter in both directions.
    EXPECT_EQ(ladder.GetPrevChapterID(99), 1);
    EXPECT_EQ(ladder.GetNextChapterID(99), 1);
    EXPECT_EQ(ladder.GetLevelChallengeNextLevelInfoByLevel(10)->level(), 11);
    EXPECT_EQ(ladder.GetLevelChallengeNextLevelInfoByLevel(20), nullptr);
    // Level 1 stays uncleared, so clearing 2 to 5 still gives no last cleared level.
    for (int level = 2; level <= 5; ++level) ladder.ClearLevel(level);
    EXPECT_EQ(ladder.GetLevelChallengeLevelInfoAtLastClear(), nullptr);

    // Only level 12 is saved, yet level 1 loads as cleared too. The selection moves to the next
    // level, 13, which lies in chapter 2.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(R"({"LevelChallenge":{"level_12":{"cleared":true}}})"));
    auto& loaded = Get<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge);
    EXPECT_TRUE(loaded.IsClearedLevel(1));
    EXPECT_TRUE(loaded.IsClearedLevel(12));
    EXPECT_FALSE(loaded.IsClearedLevel(13));
    EXPECT_EQ(loaded.selectedLevel(), 13);
    EXPECT_EQ(loaded.selectedChapterID(), 2);
    // Once 20 is cleared no level is left to play, so the lookup answers null.
    for (int level = 13; level <= 20; ++level) loaded.ClearLevel(level);
    EXPECT_EQ(loaded.GetLevelChallengeLevelInfoAtLastPlay(), nullptr);
    // There is no level 21 to move on to, so the selection stays on 20. The save then has one
    // member for each of the 20 levels.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(R"({"LevelChallenge":{"level_20":{"cleared":true}}})"));
    EXPECT_EQ(Get<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge).selectedLevel(), 20);
    EXPECT_EQ(Member("LevelChallenge").size(), 20u);
}

using ShippedTablesTest = Testing::PlayerRecordsFixture;

// Without level rows, lookups answer null and ids answer 0, even where a filled ladder would fall
// back to chapter 1.
TEST_F(ShippedTablesTest, EmptyLadderAnswersNone) {
    Start();
    registry().DefaultSetting();
    auto& ladder = *registry().GetUserInfoByUserInfoType<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge);
    EXPECT_EQ(ladder.selectedLevelInfo(), nullptr);
    EXPECT_EQ(ladder.selectedChapterInfo(), nullptr);
    EXPECT_EQ(ladder.selectedLevel(), 0);
    EXPECT_EQ(ladder.GetPrevChapterID(1), 0);
    EXPECT_FALSE(ladder.IsExistNextChapter(1));
    EXPECT_FALSE(ladder.ClearLevel(1));
}

TEST_F(SmallRecordsTest, AchievementProgressAndItsSave) {
    auto& achievements = Get<AchievementInfoManagerImpl>(UserInfoType::Achievement);
    auto* five = achievements.GetAchievementInfoByAchievementID(3);
    ASSERT_NE(five, nullptr);
    int raised = 0;
    // The lambda holds a reference to a local counter, so it must not be called after the test
    // body ends.
    achievements.onAchieve = [&](AchievementInfo&) { ++raised; };
    achievements.AchieveQuest(Data::Definition::AchievementType::PlayCount, 1, 2);  // 2 <= 1 fails
    EXPECT_EQ(five->achieveCount(), 0);
    // Each call adds 2: the count goes 2, 4, then 5, because 6 is capped at the maximum. Only the
    // third call completes it and raises the callback.
    for (int call = 1; call <= 3; ++call) {
        achievements.AchieveQuest(Data::Definition::AchievementType::PlayCount, 2, 2);
        EXPECT_EQ(raised, call == 3 ? 1 : 0);
    }
    EXPECT_EQ(five->achieveCount(), 5);
    achievements.AchieveQuest(Data::Definition::AchievementType::PlayCount, 2, 2);
    EXPECT_EQ(raised, 2) << "announced until reported";
    // Marks the achievement as reported, which stops the repeated announcements.
    five->CompleteRequestSocal();
    achievements.AchieveQuest(Data::Definition::AchievementType::PlayCount, 2, 2);
    EXPECT_EQ(raised, 2);
    auto* zero = achievements.GetAchievementInfoByAchievementID(4);
    EXPECT_EQ(zero->achieveRate(), 1.f) << "a maximum of 0 is complete, not a division by zero";
    EXPECT_TRUE(zero->isAchieved());
    // Achievement 4 is saved although its count is 0, because 0 of 0 is complete.
    EXPECT_EQ(Member("Achievement").dump(),
              R"({"achievement_id_3":{"achievement_id":3,"achieve_count":5,"complete_request_social":true},)"
              R"("achievement_id_4":{"achievement_id":4,"achieve_count":0,"complete_request_social":false}})");
    // 4 of 5 loads as a rate of 0.8 but is left out of the next save, since only completed
    // achievements are written.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(R"({"Achievement":{"achievement_id_3":{"achieve_count":4}}})"));
    EXPECT_EQ(Get<AchievementInfoManagerImpl>(UserInfoType::Achievement).GetAchievementInfoByAchievementID(3)->achieveRate(), 0.8f);
    EXPECT_FALSE(Member("Achievement").contains("achievement_id_3")) << "partial progress is not saved";
}

TEST_F(ShippedTablesTest, RepeatedLadderLevelsKeepTheFirst) {
    Start({{"level_challenge_table.xml", R"(<level_challenge_table>
  <level_challenge_data chapter_id="1" name="a" begin_level="1" end_level="3" />
  <level_challenge_data chapter_id="2" name="b" begin_level="3" end_level="4" />
</level_challenge_table>)"}});
    registry().DefaultSetting();
    auto& ladder = *registry().GetUserInfoByUserInfoType<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge);
    EXPECT_TRUE(log_.sink().Contains("level 3 repeated"));
    // Chapters 1 to 3 and 3 to 4 give 3 + 2 = 5 entries: the repeated level 3 is still counted,
    // but lookup finds the one in chapter 1.
    EXPECT_EQ(ladder.GetCountOfLevelChallengeLevelInfo(), 5);
    EXPECT_EQ(ladder.GetLevelChallengeLevelInfoByLevel(3)->chapterID(), 1);
    ladder.ClearLevel(3);
    const auto text = registry().SaveToJsonText();
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(text));
    // Only level 3 was cleared before saving; level 2 is cleared by the load, which fills in the
    // levels below a cleared one.
    EXPECT_TRUE(registry().GetUserInfoByUserInfoType<LevelChallengeInfoManagerImpl>(UserInfoType::LevelChallenge)->IsClearedLevel(2));
}

TEST(AchievementCatalogueTest, CountsToIds) {
    // Only exact counts have an id; 9 and 11 check both sides of 10. A null pointer stands for no
    // id.
    const std::pair<int, const char*> clears[] = {{0, nullptr},   {1, "FirstGameClear"},     {9, nullptr},
                                                  {10, "stagewon10"}, {11, nullptr},          {100, "KnightsofFreecell"},
                                                  {500, "KingofFreecell"}, {1000, "GodofFreecell"}};
    for (const auto& [count, id] : clears) {
        // The null test comes first because a string_view must not be built from a null pointer.
        EXPECT_EQ(AchievementCatalogue::ByClearCount(count), id ? std::optional<std::string_view>(id) : std::nullopt) << count;
    }
    EXPECT_EQ(AchievementCatalogue::ByPlayCount(10), "Gameplay10");
    // Unlike clears and watched ads, a first play has no id.
    EXPECT_EQ(AchievementCatalogue::ByPlayCount(1), std::nullopt);
    EXPECT_EQ(AchievementCatalogue::ByPlayCount(50), "Gameplay50");
    const std::pair<int, const char*> ads[] = {{1, "WatchADFirst"}, {10, "WatchAD10"}, {11, nullptr}, {50, "WatchAD50"}};
    for (const auto& [count, id] : ads) {
        EXPECT_EQ(AchievementCatalogue::ByWatchAdCount(count), id ? std::optional<std::string_view>(id) : std::nullopt) << count;
    }
}

}  // namespace
}  // namespace Client::Info::User
