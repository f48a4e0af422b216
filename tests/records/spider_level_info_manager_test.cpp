/*
 * Checks how a suit's Spider level moves with wins, losses and new best scores, and how it is
 * saved and loaded. The fixture starts the records on a small level table of its own and sets the
 * defaults. The tests then drive one suit's record through ClearGame, AchieveBestScore and
 * SetLevel and read back its level and streaks. The best-score step also depends on the play
 * counts kept in the statistics record, so tests raise those separately.
 */
#include "records/spider_level_info_manager.h"

#include <gtest/gtest.h>

#include "records/game_statistics_info_manager.h"
#include "tests/records/player_records_fixture.h"

namespace Client::Info::User {
namespace {

using Data::Definition::SpiderSuitType;

// Levels 1-3 for one and two suits, none for four; level 3's best-score step names level 0.
constexpr const char* kLevels = R"(<spider_level_table>
  <spider_level_data suit_type="Suit_1" level="1" winning_streak="3" lose_streak="2" down_level="1" start_play_count="4" best_score_level="3" difficult_level="11" />
  <spider_level_data suit_type="Suit_1" level="2" winning_streak="3" lose_streak="2" down_level="0" start_play_count="4" best_score_level="1" difficult_level="12" />
  <spider_level_data suit_type="Suit_1" level="3" winning_streak="3" lose_streak="2" down_level="2" start_play_count="4" best_score_level="0" difficult_level="13" />
  <spider_level_data suit_type="Suit_2" level="1" winning_streak="1" lose_streak="2" down_level="1" start_play_count="0" best_score_level="3" difficult_level="21" />
  <spider_level_data suit_type="Suit_2" level="2" winning_streak="1" lose_streak="2" down_level="1" start_play_count="0" best_score_level="1" difficult_level="22" />
  <spider_level_data suit_type="Suit_2" level="3" winning_streak="1" lose_streak="2" down_level="1" start_play_count="0" best_score_level="3" difficult_level="23" />
</spider_level_table>)";

class SpiderLevelTest : public Testing::PlayerRecordsFixture {
protected:
    SpiderLevelTest() {
        Start({{"spider_level_table.xml", kLevels}});
        registry().DefaultSetting();
    }
    // The downcast is unchecked and the result is dereferenced, so pass only a suit that has a
    // record. The lookup runs again on each call, which lets it read the newly loaded values after
    // NewRegistry.
    SpiderLevelInfoImpl& level(SpiderSuitType suit) {
        return *static_cast<SpiderLevelInfoImpl*>(
            UserInfo<SpiderLevelInfoManager>::instance()->GetSpiderLevelInfoBySuitType(suit));
    }
    // Raises the lifetime count that AchieveBestScore compares with start_play_count; ClearGame is
    // not involved.
    void Plays(StatisticsType type, int count) {
        auto* record = UserInfo<GameStatisticsInfoManager>::instance()->GetGameStatisticsInfoByStatisticsType(type);
        for (int i = 0; i < count; ++i) record->PlayCountUp();
    }
    std::pair<int, int> State(SpiderSuitType suit) { return {level(suit).level(), level(suit).winStreakCount()}; }
};

TEST_F(SpiderLevelTest, WinsInARowStepTheLevelUpToTheTop) {
    auto& one = level(SpiderSuitType::Suit_1);
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(1, 0));
    EXPECT_EQ(one.difficultLevel(), 11);
    one.ClearGame(true);
    one.ClearGame(true);
    // Suit_1 needs three wins: two leave the level at 1 with a streak of 2, and the third gives
    // level 2 and a streak of 0.
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(1, 2));
    one.ClearGame(true);
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(2, 0));
    EXPECT_EQ(one.difficultLevel(), 12) << "the row follows the level";
    for (int i = 0; i < 3; ++i) one.ClearGame(true);
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(3, 0));
    // There is no row for level 4, so the third win has nowhere to go; the streak must still
    // return to 0 and not stay at 3.
    one.ClearGame(true);
    one.ClearGame(true);
    one.ClearGame(true);
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(3, 0)) << "at the top the streak still restarts";
}

TEST_F(SpiderLevelTest, ANewBestSetsTheTableLevelOnceEnoughDealsWerePlayed) {
    auto& one = level(SpiderSuitType::Suit_1);
    Plays(StatisticsType::Suit1, 3);
    one.AchieveBestScore(true);
    EXPECT_EQ(one.level(), 1) << "3 lifetime plays of 4 needed";
    Plays(StatisticsType::Suit1, 1);
    // The fourth play meets start_play_count, but false means no new best, so the level stays.
    one.AchieveBestScore(false);
    EXPECT_EQ(one.level(), 1);
    one.AchieveBestScore(true);
    EXPECT_EQ(one.level(), 3) << "above the current level";
    one.AchieveBestScore(true);
    EXPECT_EQ(one.level(), 1) << "level 3 names 0, kept at the lowest level";
    // Level 2's row names level 1, so a new best can also lower the level.
    one.SetLevel(2);
    one.AchieveBestScore(true);
    EXPECT_EQ(one.level(), 1) << "below the current level";
    EXPECT_EQ(one.winStreakCount(), 0);

    // A win that completes the streak and sets a best: promote first, then the new row decides.
    auto& two = level(SpiderSuitType::Suit_2);
    // Suit_2 needs a single win and no earlier plays. Swapping the two calls would end at 3: level
    // 1's row names 3, and the win would then find the top.
    two.ClearGame(true);
    EXPECT_EQ(two.level(), 2);
    two.AchieveBestScore(true);
    EXPECT_EQ(two.level(), 1) << "level 2's row names 1";
}

TEST_F(SpiderLevelTest, LevelsOutsideTheTableAreClampedAndASuitWithoutRowsDoesNotCrash) {
    // Level 7 comes down to the table's top, 3, while the streak of 2 is kept.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(
        R"({"SpiderLevel":{"suit_type_Suit_1":{"suit_type":"Suit_2","level":7,"win_streak_count":2},)"
        R"("suit_type_Suit_4":{"level":3,"win_streak_count":-4}}})"));
    EXPECT_EQ(State(SpiderSuitType::Suit_1), std::pair(3, 2));
    EXPECT_EQ(level(SpiderSuitType::Suit_1).suitType(), SpiderSuitType::Suit_1) << "the key decides";
    EXPECT_TRUE(log_.sink().Contains("SpiderLevel.suit_type_Suit_1.suit_type"));
    EXPECT_EQ(level(SpiderSuitType::Suit_2).level(), 1) << "a missing suit starts at 1";
    auto& four = level(SpiderSuitType::Suit_4);
    // Without rows there is no range to clamp to, so the loaded 3 stands, but the streak of -4 is
    // still raised to 0.
    EXPECT_EQ(four.level(), 3);
    EXPECT_EQ(four.winStreakCount(), 0);
    EXPECT_EQ(four.difficultLevel(), 0);
    EXPECT_EQ(four.levelData(), nullptr);
    // With levelData null, these calls have no thresholds to read: the loss is counted and the
    // level stays put.
    four.ClearGame(true);
    four.ClearGame(false);
    four.AchieveBestScore(true);
    EXPECT_EQ(four.loseStreakCount(), 1);
    EXPECT_EQ(four.level(), 3);

    // The loss rule, unreachable in play, steps down after its streak; down level 0 is clamped.
    auto& one = level(SpiderSuitType::Suit_1);
    // Level 2 allows two losses and names down level 0: the first loss changes nothing, the second
    // gives 0, which is raised to 1.
    one.SetLevel(2);
    one.ClearGame(false);
    EXPECT_EQ(one.level(), 2);
    one.ClearGame(false);
    EXPECT_EQ(one.level(), 1);
    // Stepping down leaves the loss count standing, unlike the win streak, which restarts at 0 on
    // a promotion.
    EXPECT_EQ(one.loseStreakCount(), 2);
}

TEST_F(SpiderLevelTest, SavedFormAndDefaults) {
    // One win completes Suit_2's streak of 1, so the saved record shows level 2 with a streak of
    // 0, next to two untouched suits.
    level(SpiderSuitType::Suit_2).ClearGame(true);
    const auto text = registry().SaveToJsonText();
    EXPECT_NE(text.find(R"("SpiderLevel":{"suit_type_Suit_1":{"suit_type":"Suit_1","level":1,"win_streak_count":0,)"
                        R"("lose_streak_count":0},"suit_type_Suit_2":{"suit_type":"Suit_2","level":2,"win_streak_count":0,)"
                        R"("lose_streak_count":0},"suit_type_Suit_4":{"suit_type":"Suit_4","level":1,"win_streak_count":0,)"
                        R"("lose_streak_count":0}})"),
              std::string::npos)
        << text;
    // The new registry must not carry over the level 2 reached above.
    ASSERT_TRUE(NewRegistry().LoadFromJsonText(R"({"Avatar":{}})"));
    EXPECT_EQ(State(SpiderSuitType::Suit_2), std::pair(1, 0)) << "no member: defaults";
}

}  // namespace
}  // namespace Client::Info::User
