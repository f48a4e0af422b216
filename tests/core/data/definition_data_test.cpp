/*
 * Checks how the definition tables are read from XML and what their managers answer afterwards.
 * Tests write small tables into temporary resources, call Load on the fixture, and then query the
 * managers through their static instances. Tables must be written before Load, as later writes are
 * not seen until the next one. Tables a test does not write are missing and log a warning, so
 * tests count errors or look for a given text instead of expecting an empty log. The final test
 * covers the card times, which come from JSON.
 */
#include <gtest/gtest.h>

#include "core/data/achievement_data_manager.h"
#include "core/data/avatar_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "core/data/card_seq_time_data.h"
#include "core/data/daily_challenge_data_manager.h"
#include "core/data/definition_data_manager.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "core/data/game_data_manager.h"
#include "core/data/level_challenge_data_manager.h"
#include "core/data/slot_data_manager.h"
#include "core/data/spider_level_data_manager.h"
#include "core/data/tier_level_data_manager.h"
#include "engine/base/log.h"
#include "tests/core/data/temp_resources.h"

namespace Client::Data {
namespace {

using namespace Definition;
using engine::LogLevel;

// Wraps the rows in a root element named after the table, so name "card" gives card_table. Rows
// inside it must be named card_data to be picked up.
std::string Table(std::string_view name, std::string_view body) {
    return "<?xml version=\"1.0\"?><" + std::string(name) + "_table>" + std::string(body) + "</" + std::string(name) +
           "_table>";
}

// Builds a set of tables for one test. files_ is declared before manager_, so the manager is
// destroyed first while the files are still there.
class DefinitionDataTest : public ::testing::Test {
protected:
    void Write(std::string_view name, std::string_view body) {
        files_.Write("DefinitionData/" + std::string(name) + "_table.xml", Table(name, body));
    }
    void Load() {
        // The temporary files are put to use before the manager initializes and loads.
        files_.Use();
        manager_.Init();
        manager_.Load();
    }

    Testing::TempResources files_;
    DefinitionDataManager manager_;
};

TEST_F(DefinitionDataTest, RowsAtAnyDepthInDocumentOrderAndForeignRowsIgnored) {
    // Rows are found at any nesting depth and matched by the full element name: slot_data does not
    // count in the card table, nor does card_data_child. That leaves ids 3, 4 and 5, in that
    // order. Attribute order and the unknown colour attribute make no difference.
    Write("card",
          "<group><card_data card_id=\"3\" card_type=\"Heart\" card_number=\"Num_5\"/>"
          "<deeper><card_data card_number=\"Num_6\" card_id=\"4\" card_type=\"Heart\" colour=\"x\"/></deeper></group>"
          "<slot_data slot_id=\"9\"/><card_data card_id=\"5\" card_type=\"Heart\" card_number=\"Num_5\">"
          "<card_data_child/>text</card_data>");
    Write("slot", "<card_data card_id=\"7\"/><slot_data slot_id=\"1\" slot_object_path=\"Templates/Table/slot\"/>");
    Load();
    const auto* cards = DefinitionData<CardDataManager>::instance();
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->GetCountOfCardData(), 3);
    EXPECT_EQ(cards->GetCardDataByIndex(1)->cardID(), 4);
    EXPECT_EQ(cards->GetCardDataByIndex(1)->cardNumberType(), CardNumberType::Num_6);
    // Index 3 is one past the last row and gives null.
    EXPECT_EQ(cards->GetCardDataByIndex(3), nullptr);
    // First match in file order.
    EXPECT_EQ(cards->GetCardIDByTypeAndNumber(CardType::Heart, CardNumberType::Num_5), 3);
    // When nothing matches, the result is 0, so 0 cannot serve as a real card id.
    EXPECT_EQ(cards->GetCardIDByTypeAndNumber(CardType::Unknown, CardNumberType::Num_1), 0);
    EXPECT_TRUE(cards->IsInvalidCardID(9));
    const auto* slots = DefinitionData<SlotDataManager>::instance();
    ASSERT_EQ(slots->GetCountOfSlotData(), 1);
    EXPECT_EQ(slots->GetSlotDataBySlotID(1)->slotObjectPath(), "Templates/Table/slot");
}

// An absent attribute is taken as normal and reads as 0 or as the empty price, without an error. A
// row that does not exist is different and gives null.
TEST_F(DefinitionDataTest, MissingAttributesReadAsDefaultsWithoutLog) {
    Write("game", "<game_data game_id=\"1\" game_type=\"Spider\" deck_slot_group_id=\"1\"/>");
    Write("card_front_skin", "<card_front_skin_data card_front_skin_id=\"1\"/>");
    engine::ScopedLogCapture capture;
    Load();
    const auto* game = DefinitionData<GameDataManager>::instance()->GetGameDataByGameID(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->freeSlotGroupID(), 0);
    EXPECT_EQ(DefinitionData<GameDataManager>::instance()->GetGameDataByGameID(2), nullptr);
    const auto* front = DefinitionData<CardFrontSkinDataManager>::instance()->GetCardFrontSkinDataByIndex(0);
    EXPECT_EQ(front->price(), PriceData(PriceType::None, 0));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
}

TEST_F(DefinitionDataTest, EntitiesAndByteOrderMark) {
    // Written directly and not through Table, since the byte order mark has to be the first thing
    // in the file. The character reference 233 must come out as the two UTF-8 bytes C3 A9.
    files_.Write("DefinitionData/avatar_table.xml",
                 "\xEF\xBB\xBF<avatar_table><avatar_data avatar_id=\"1\" name=\"A &amp; B &#233;\"/></avatar_table>");
    Load();
    EXPECT_EQ(DefinitionData<AvatarDataManager>::instance()->GetAvatarDataAtFirst()->name(), "A & B \xC3\xA9");
}

// Missing tables do not make loading fail: the manager counts as loaded with empty tables. It is
// CheckRequiredTables that returns false and logs the errors.
TEST_F(DefinitionDataTest, MissingTablesWarnOnceEachButNotForStage) {
    engine::ScopedLogCapture capture;
    Load();
    // Sixteen tables, the stage text excepted.
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 16u);
    for (const auto& line : capture.sink().lines()) {
        if (line.level == LogLevel::Warn) {
            EXPECT_EQ(line.message.find("stage_table"), std::string::npos);
        }
    }
    EXPECT_TRUE(manager_.isLoaded());
    EXPECT_FALSE(manager_.CheckRequiredTables());
    // The capture spans both calls, so the ten errors show that the load itself logged none.
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 10u);
}

// The first card row is complete before the text breaks off, yet no row is kept: a table is read
// whole or not at all. The slot table loads normally beside it.
TEST_F(DefinitionDataTest, IllFormedTableIsEmptyWithOffset) {
    Write("card", "<card_data card_id=\"1\"/><card_data card_id=\"2\"");
    Write("slot", "<slot_data slot_id=\"1\"/>");
    engine::ScopedLogCapture capture;
    Load();
    EXPECT_EQ(DefinitionData<CardDataManager>::instance()->GetCountOfCardData(), 0);
    EXPECT_EQ(DefinitionData<SlotDataManager>::instance()->GetCountOfSlotData(), 1);
    EXPECT_TRUE(capture.sink().Contains("card_table is not well-formed at byte"));
}

// The list keeps both rows, while the lookup by id keeps the first and logs the clash. For spider
// levels the key is suit and level together, so difficulty 3 from the first row wins over 4.
TEST_F(DefinitionDataTest, RepeatedIdKeepsBothInListFirstInMap) {
    Write("card", "<card_data card_id=\"1\" card_type=\"Spade\"/><card_data card_id=\"1\" card_type=\"Heart\"/>");
    Write("spider_level", "<spider_level_data suit_type=\"Suit_1\" level=\"1\" difficult_level=\"3\"/>"
                          "<spider_level_data suit_type=\"Suit_1\" level=\"1\" difficult_level=\"4\"/>");
    engine::ScopedLogCapture capture;
    Load();
    const auto* cards = DefinitionData<CardDataManager>::instance();
    EXPECT_EQ(cards->GetCountOfCardData(), 2);
    EXPECT_EQ(cards->GetCardDataByCardID(1)->cardType(), CardType::Spade);
    EXPECT_TRUE(capture.sink().Contains("card_table: repeated card_id 1"));
    const auto* levels = DefinitionData<SpiderLevelDataManager>::instance();
    EXPECT_EQ(levels->GetSpdierLevelDataBySuitTypeAndLevel(SpiderSuitType::Suit_1, 1)->difficultLevel(), 3);
    EXPECT_TRUE(capture.sink().Contains("spider_level_table: repeated level Suit_1 1"));
}

// Enum names are case-sensitive, so "heart" is not Heart. The field falls back to the member with
// value 0, which is Spade for the suit, and the row itself is kept.
TEST_F(DefinitionDataTest, UnknownEnumNameGivesZeroMemberAndOneError) {
    Write("card", "<card_data card_id=\"1\" card_type=\"heart\" card_number=\"Num_3\"/>");
    engine::ScopedLogCapture capture;
    Load();
    EXPECT_EQ(DefinitionData<CardDataManager>::instance()->GetCardDataByCardID(1)->cardType(), CardType::Spade);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

// Spade and Clover form one colour, Heart and Diamond the other. Asking with a Spade 7 gives the
// red sevens 2 and 4, and a Heart 7 gives the black ones 1 and 3. Card 5 is left out because its
// number differs. For the Unknown suit no card shares the colour, so all four sevens are returned.
TEST_F(DefinitionDataTest, OtherColourList) {
    Write("card", "<card_data card_id=\"1\" card_type=\"Spade\" card_number=\"Num_7\"/>"
                  "<card_data card_id=\"2\" card_type=\"Heart\" card_number=\"Num_7\"/>"
                  "<card_data card_id=\"3\" card_type=\"Clover\" card_number=\"Num_7\"/>"
                  "<card_data card_id=\"4\" card_type=\"Diamond\" card_number=\"Num_7\"/>"
                  "<card_data card_id=\"5\" card_type=\"Heart\" card_number=\"Num_8\"/>");
    Load();
    const auto* cards = DefinitionData<CardDataManager>::instance();
    EXPECT_EQ(cards->GetCardIDListByOtherColorTypeAndNumber(CardType::Spade, CardNumberType::Num_7), (std::vector<int>{2, 4}));
    EXPECT_EQ(cards->GetCardIDListByOtherColorTypeAndNumber(CardType::Heart, CardNumberType::Num_7), (std::vector<int>{1, 3}));
    EXPECT_EQ(cards->GetCardIDListByOtherColorTypeAndNumber(CardType::Unknown, CardNumberType::Num_7).size(), 4u);
}

// The count is that of suit groups, not rows, and groups follow the order in which a suit first
// appears, which puts Suit_2 at index 0.
TEST_F(DefinitionDataTest, SpiderLevelGroups) {
    Write("spider_level", "<spider_level_data suit_type=\"Suit_2\" level=\"1\"/><spider_level_data suit_type=\"Suit_2\" level=\"3\"/>"
                          "<spider_level_data suit_type=\"Suit_2\" level=\"2\"/><spider_level_data suit_type=\"Suit_1\" level=\"1\"/>");
    Load();
    const auto* levels = DefinitionData<SpiderLevelDataManager>::instance();
    EXPECT_EQ(levels->GetCountOfSpiderLevelData(), 2);
    EXPECT_EQ(levels->GetSlotGroupDataGroupByIndex(0)->spiderSuitType(), SpiderSuitType::Suit_2);
    // Level 3 stands before level 2 in the file, so the maximum has to come from comparing levels
    // and not from the last row.
    EXPECT_EQ(levels->GetMaxLevelBySuitType(SpiderSuitType::Suit_2), 3);
    EXPECT_EQ(levels->GetMaxLevelBySuitType(SpiderSuitType::Suit_4), 0);
    EXPECT_EQ(levels->GetSlotGroupDataGroupByIndex(2), nullptr);
    EXPECT_EQ(levels->GetSpdierLevelDataBySuitTypeAndLevel(SpiderSuitType::Suit_1, 2), nullptr);
}

struct TierCase {
    const char* order;
    int level2_min;
};

// A tier's lower limit is the upper limit of the row before it in the file, whatever the level
// numbers say. In this order the ranges are 0 to 100, 100 to 250 and 250 to 500.
TEST_F(DefinitionDataTest, TierRangesDependOnFileOrder) {
    const char* l1 = "<tier_level_data level=\"1\" absolute_max_exp=\"100\"/>";
    const char* l2 = "<tier_level_data level=\"2\" absolute_max_exp=\"250\"/>";
    const char* l3 = "<tier_level_data level=\"3\" absolute_max_exp=\"500\"/>";
    Write("tier_level", std::string(l1) + l2 + l3);
    Load();
    const auto* tiers = DefinitionData<TierLevelDataManager>::instance();
    EXPECT_EQ(tiers->maxLevel(), 3);
    EXPECT_FALSE(tiers->GetTierLevelDataByLevel(2)->isMaxLevel());
    EXPECT_TRUE(tiers->GetTierLevelDataByLevel(3)->isMaxLevel());
    // The upper limit is exclusive: 250 already belongs to level 3. Experience beyond the last row
    // stays at the top tier, and a negative value has no tier.
    EXPECT_EQ(tiers->GetTierLevelDataByExp(250)->level(), 3);
    EXPECT_EQ(tiers->GetTierLevelDataByExp(600)->level(), 3);
    EXPECT_EQ(tiers->GetTierLevelDataByExp(-5), nullptr);
    // A level above the top is answered with the top row, while level 0 gives null.
    EXPECT_EQ(tiers->GetTierLevelDataByLevel(9)->level(), 3);
    EXPECT_EQ(tiers->GetTierLevelDataByLevel(0), nullptr);
    // The top tier has no next one. Level 7 has no row at all, and for it the call answers with
    // level 1.
    EXPECT_EQ(tiers->GetNextTierLevelDataByLevel(3), nullptr);
    EXPECT_EQ(tiers->GetNextTierLevelDataByLevel(7)->level(), 1);
    // (175 - 100) / (250 - 100) = 0.5, the share of the way through level 2.
    EXPECT_FLOAT_EQ(tiers->GetTierLevelDataByLevel(2)->GetRelativeExpRate(175), 0.5f);

    // The first set is taken down before the rewritten table is loaded.
    manager_.UnInit();
    // With level 2 first in the file nothing precedes it, so its range starts at 0 and no longer
    // at 100.
    Write("tier_level", std::string(l2) + l1 + l3);
    Load();
    EXPECT_EQ(DefinitionData<TierLevelDataManager>::instance()->GetTierLevelDataByLevel(2)->absoluteMinExp(), 0);
}

// Without rows there is no top tier to fall back on, so lookups that would otherwise return it
// give null, and no level or experience counts as the maximum.
TEST_F(DefinitionDataTest, EmptyTierTableHasNoMaxRow) {
    Write("tier_level", "");
    Load();
    const auto* tiers = DefinitionData<TierLevelDataManager>::instance();
    EXPECT_EQ(tiers->maxLevel(), 0);
    EXPECT_EQ(tiers->maxLevelData(), nullptr);
    EXPECT_FALSE(tiers->IsMaxLevel(5));
    EXPECT_FALSE(tiers->IsMaxLevelByExp(5));
    EXPECT_EQ(tiers->GetTierLevelDataByLevel(5), nullptr);
    EXPECT_EQ(tiers->GetTierLevelDataByExp(5), nullptr);
}

TEST_F(DefinitionDataTest, ProgressionRows) {
    Write("achievement", "<achievement_data achievement_id=\"1\" compare_value=\"-1\"/>"
                         "<achievement_data achievement_id=\"2\" compare_type=\"EqualLess\" compare_value=\"3\"/>"
                         "<achievement_data achievement_id=\"3\"/>");
    Write("level_challenge", "<level_challenge_data chapter_id=\"1\" begin_level=\"11\" end_level=\"20\"/>");
    Write("daily_challenge", "<daily_challenge_data daily_id=\"1\" month_time=\"1\"/>");
    Load();
    const auto* ach = DefinitionData<AchievementDataManager>::instance();
    // A compare value of -1 accepts 12345 even though the row names no comparison and would
    // default to Equal.
    EXPECT_TRUE(ach->GetAchievementDataByAchievementID(1)->IsSatisfiedCompareValue(12345));
    const auto* le = ach->GetAchievementDataByAchievementID(2);
    // EqualLess reads as compare value <= given value: with 3, the values 3 and 4 satisfy it and 2
    // does not.
    EXPECT_TRUE(le->IsSatisfiedCompareValue(3));
    EXPECT_TRUE(le->IsSatisfiedCompareValue(4));
    EXPECT_FALSE(le->IsSatisfiedCompareValue(2));
    const auto* bare = ach->GetAchievementDataByAchievementID(3);
    EXPECT_EQ(bare->compareValue(), 0);
    EXPECT_EQ(bare->compareType(), AchievementCompareType::Equal);
    const auto* chapter = DefinitionData<LevelChallengeDataManager>::instance()->GetLevelChallengeDataByChapterID(1);
    // Both ends belong to the chapter: 20 - 11 + 1 = 10 levels. Index 9 gives 11 + 9 = 20, and
    // index 10 is out of range and gives 0.
    EXPECT_EQ(chapter->GetCountOfLevel(), 10);
    EXPECT_EQ(chapter->GetLevelByIndex(9), 20);
    EXPECT_EQ(chapter->GetLevelByIndex(10), 0);
    EXPECT_EQ(DefinitionData<DailyChallengeDataManager>::instance()->GetDailyChallengeInfoByMonthTime(13), nullptr);
    EXPECT_NE(DefinitionData<DailyChallengeDataManager>::instance()->GetDailyChallengeInfoByMonthTime(1), nullptr);
}

// A six-digit colour is read as fully opaque. A colour name is not understood: the text is logged
// and the row keeps the clear colour.
TEST_F(DefinitionDataTest, BackgroundColours) {
    Write("game_bg_skin", "<game_bg_skin_data game_bg_skin_id=\"1\" top_bg_color=\"#FF0000\" game_bg_skin_type=\"WOSBG\"/>"
                          "<game_bg_skin_data game_bg_skin_id=\"2\" top_bg_color=\"crimson\"/>");
    engine::ScopedLogCapture capture;
    Load();
    const auto* bg = DefinitionData<GameBgSkinDataManager>::instance();
    EXPECT_EQ(bg->GetGameBgSkinDataByGameBgSkinID(1)->topBgColor(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(bg->GetGameBgSkinDataByGameBgSkinID(1)->gameBgSkinType(), GameBgSkinType::WOSBG);
    EXPECT_EQ(bg->GetGameBgSkinDataByGameBgSkinID(2)->topBgColor(), engine::Color::Clear());
    EXPECT_TRUE(capture.sink().Contains("Not parsing Color crimson"));
}

// The static instances exist only between Init and UnInit, so code that uses them after UnInit has
// to check IsInvalid first.
TEST_F(DefinitionDataTest, UnInitClearsInstances) {
    Write("card", "<card_data card_id=\"1\"/>");
    Load();
    EXPECT_FALSE(DefinitionData<CardDataManager>::IsInvalid());
    manager_.UnInit();
    EXPECT_TRUE(DefinitionData<CardDataManager>::IsInvalid());
    EXPECT_FALSE(manager_.isLoaded());
}

TEST(CardSeqTimeData, MadeAndLoadedValues) {
    const CardSeqTimeData made;
    EXPECT_EQ(made.undoTimeScale, 1.f);
    EXPECT_EQ(made.cardMoveTime, 0.f);
    engine::ScopedLogCapture capture;
    // The negative time is refused and becomes 0. The undo scale is absent and keeps its default
    // of 1, since a scale of 0 would be outside the permitted range.
    const auto partial = CardSeqTimeData::FromJsonText(R"({"cardOpenTime":0.2,"cardMoveTime":-1})");
    EXPECT_FLOAT_EQ(partial.cardOpenTime, 0.2f);
    EXPECT_EQ(partial.cardMoveTime, 0.f);
    EXPECT_EQ(partial.undoTimeScale, 1.f);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 8u);
}

}  // namespace
}  // namespace Client::Data
