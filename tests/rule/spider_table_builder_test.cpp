/*
 * Checks that a deal answered by the logic engine becomes the same table of piles and cards, with
 * matching uids, faces and order. The fixture prepares an empty table and a current game, and each
 * test passes an ack to SpiderTableBuilder::Build() and then inspects the registries and the
 * returned lists of open cards. One test uses a full deal, the other an ack with no lists.
 */
#include "rule/spider/spider_table_builder.h"

#include <gtest/gtest.h>

#include "core/base/extend_method.h"
#include "core/data/game_data_manager.h"
#include "engine/base/log.h"
#include "table/card.h"
#include "table/slot.h"
#include "tests/rule/rule_table_fixture.h"

namespace Client::Rule::Spider {
namespace {

using Object::SlotGroupType;

class SpiderTableBuilderTest : public Testing::RuleTableTest {
protected:
    SpiderTableBuilderTest() {
        InitTable();
        game_infos_.CreateGame(1);
    }
    // Dereferences the current game data, so it relies on CreateGame() in the constructor.
    const Data::Definition::GameData& Game() const { return *game_infos_.gameData(); }
};

TEST_F(SpiderTableBuilderTest, BuildsTheEnginesDealWithItsIds) {
    const auto ack = DealLayout(12345, 2);
    ASSERT_EQ(ack.result, 0);
    const OpenCardLists open = SpiderTableBuilder::Build(ack, Game());

    // Two full decks of 52 cards.
    ASSERT_EQ(cards_->GetCountOfCard(), 104);
    auto* play = groups_->GetSlotGroupBySlotGroupType(SlotGroupType::Play);
    auto* deck = groups_->GetSlotGroupBySlotGroupType(SlotGroupType::Deck);
    auto* trash = groups_->GetSlotGroupBySlotGroupType(SlotGroupType::Trash);
    ASSERT_TRUE(play && deck && trash);
    // The fatal checks on counts guard the indexing below: a wrong size stops the test before a
    // bad access.
    ASSERT_EQ(play->GetCountOfSlot(), 10);
    EXPECT_EQ(deck->GetCountOfSlot(), 5);
    EXPECT_EQ(trash->GetCountOfSlot(), 8);

    const auto& columns = *ack.playDataList;
    for (int i = 0; i < 10; ++i) {
        Object::Slot* slot = play->GetSlotByIndex(i);
        ASSERT_EQ(slot->uniqueID(), columns[i].slotUID);
        const auto& cards = *columns[i].cardDataList;
        ASSERT_EQ(slot->GetCountOfCard(), static_cast<int>(cards.size()));
        for (size_t j = 0; j < cards.size(); ++j) {
            const Object::Card* card = slot->GetCardByIndex(static_cast<int>(j));
            EXPECT_EQ(card->uniqueID(), cards[j].first.cardUID);
            EXPECT_EQ(card->isOpened(), cards[j].first.cardFront);
            EXPECT_FALSE(card->isShow());  // shown by the deal animation
            // The ack's card number is not the table's enum, so it is converted before comparing.
            EXPECT_EQ(card->cardNumberType(), ExtendMethod::ToCardNumberType(cards[j].first.cardNumber));
        }
    }
    // Columns draw from 100 each; stock piles ascend from 200.
    EXPECT_EQ(play->GetSlotByIndex(3)->slotOrder(), 100);
    EXPECT_EQ(deck->GetSlotByIndex(1)->slotOrder(), 400);
    EXPECT_FALSE(deck->GetSlotByIndex(0)->GetCardAtLast()->isShow());
    // The ten column tops are the open ones, in building order.
    ASSERT_EQ(open.play.size(), 10u);
    // Compares pointers, so the list must hold the very cards on the table, in column order.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(open.play[i], play->GetSlotByIndex(i)->GetCardAtLast());
    EXPECT_TRUE(open.deck.empty());
    EXPECT_TRUE(open.trash.empty());
}

TEST_F(SpiderTableBuilderTest, MissingListsBuildEmptyGroups) {
    // Only the result is set; the pile lists stay as the ack's default leaves them. The groups
    // must still be created, so that later lookups by type find one.
    Protocol::Spider::InitSlotAck ack;
    ack.result = 0;
    const OpenCardLists open = SpiderTableBuilder::Build(ack, Game());
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    ASSERT_NE(groups_->GetSlotGroupBySlotGroupType(SlotGroupType::Play), nullptr);
    EXPECT_EQ(groups_->GetSlotGroupBySlotGroupType(SlotGroupType::Play)->GetCountOfSlot(), 0);
    EXPECT_TRUE(open.play.empty());
}

}  // namespace
}  // namespace Client::Rule::Spider
