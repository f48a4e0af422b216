/*
 * Checks the card and pile types beneath the Spider game: runs within one card list, a card's text
 * and JSON forms, and the column, stock and foundation groups. The fixture's front object supplies
 * the rules that decide which neighbours join. Group tests change copies of the dealt piles, so
 * the game itself stays as dealt.
 */
#include <gtest/gtest.h>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Data::DataCard;
using Logic::CardList;

class CardsAndPiles : public ::testing::Test {
protected:
    void SetUp() override { t.front().InitSim(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 3); }
    static DataCard C(CARD_KIND k, int no, bool front, int id) {
        DataCard c(k, no, id);
        c.m_isCardFront = front;
        return c;
    }
    TestContext t;
};

TEST_F(CardsAndPiles, RunsAndLinks) {
    const auto& rules = t.front();
    CardList one;
    one.Add(C(CARD_KIND::SPADE, 5, false, 1));
    EXPECT_EQ(one.LinkCount(rules), 0);
    ASSERT_EQ(one.LinkCardData(rules).size(), 1u);  // the top card whatever its face

    CardList list;  // 7S(down) 6S(down) 5S 4S 3H
    list.Add(C(CARD_KIND::SPADE, 7, false, 1));
    list.Add(C(CARD_KIND::SPADE, 6, false, 2));
    list.Add(C(CARD_KIND::SPADE, 5, true, 3));
    list.Add(C(CARD_KIND::SPADE, 4, true, 4));
    // Counts joins, not cards: 7-6, 6-5 and 5-4 make 3, and a single card gives 0.
    EXPECT_EQ(list.LinkCount(rules), 3);      // faces ignored
    EXPECT_EQ(list.LinkCardData(rules).size(), 2u);  // the face-down 6S ends the run
    EXPECT_EQ(list.LinkCardData(rules)[0].m_id, 3);
    EXPECT_EQ(list.OpenCount(), 2);
    list.Add(C(CARD_KIND::HEART, 3, true, 5));
    // The heart on top breaks the suit at once, so no link is left. Attaching ignores suit: four
    // joins over all five cards, but only the face-up 5S, 4S and 3H are returned.
    EXPECT_EQ(list.LinkCount(rules), 0);
    EXPECT_EQ(list.AttachCount(rules), 4);
    EXPECT_EQ(list.AttachCardData(rules).size(), 3u);
}

TEST_F(CardsAndPiles, CardTextAndJson) {
    // The literal is split because a hex escape would otherwise swallow the digits of "10".
    EXPECT_EQ(C(CARD_KIND::HEART, 10, false, 1).Info(), "\xE2\x99\xA5" "10");
    EXPECT_EQ(C(CARD_KIND::CLOVER, 1, false, 1).Info(), "\xE2\x99\xA3" "1");
    EXPECT_EQ(C(CARD_KIND::WILD, 3, false, 1).Info(), "");
    SequenceID ids;
    const DataCard down = DataCard::Create(Json{{"CardID", 5}, {"CardKind", 2}, {"CardNo", 9}}, ids);
    EXPECT_FALSE(down.m_isCardFront);
    EXPECT_EQ(down.m_id, 5);
    const DataCard fresh = DataCard::Create(Json{{"CardKind", 2}, {"CardNo", 9}, {"CardFront", true}}, ids);
    // The card before brought its own id 5 and drew none from the sequence, so the first generated
    // id is 1.
    EXPECT_EQ(fresh.m_id, 1);
    EXPECT_TRUE(fresh.m_isCardFront);
    EXPECT_EQ(DataCard::Create(fresh.DataHash(), ids), fresh);
}

TEST_F(CardsAndPiles, PileGroups) {
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 99, 0);
    const auto& game = t.game();
    // Pile array write -> read -> write.
    const Json piles = game.Play().PileArray();
    Logic::SlotPlay copy;
    SequenceID ids;
    copy.Init(piles, ids);
    EXPECT_EQ(copy.PileArray(), piles);
    // Piles and cards all carried ids in the JSON, so none was generated.
    EXPECT_EQ(ids.Current(), 0);

    // Stock: pile 4 first, its top card first.
    Logic::SlotDeck deck = game.Stock();
    // Must be read before LastDeckOrder empties the pile.
    const int top = deck[4].Last()->m_id;
    std::vector<DataCard> taken;
    EXPECT_EQ(deck.LastDeckOrder(taken), 4);
    ASSERT_EQ(taken.size(), 10u);
    EXPECT_EQ(taken[0].m_id, top);
    EXPECT_EQ(deck[4].Count(), 0);

    Logic::SlotTrash trash;
    trash.Init(8, ids);
    trash.CreateDeckFour(ids);
    EXPECT_EQ(trash[2].First()->m_card_kind, CARD_KIND::HEART);
    // Eight suits of 13 already make 104, so the ten cards find no place: the answer is -1 and the
    // count stays.
    EXPECT_EQ(trash.AddCard(taken), -1);
    EXPECT_EQ(trash.CardCount(), 104);

    Logic::SlotPlay play = game.Play();
    play[0].m_Cards.Init();
    // An emptied column counts as 0 for the minimum, while the maximum still comes from the
    // others.
    EXPECT_EQ(play.MinNumberLastCard(), 0);
    EXPECT_GT(play.MaxNumberLastCard(), 0);
    const int id0 = play[0].ID(), id1 = play[1].ID();
    const int count1 = play[1].Count();
    // The cards change places but the ids stay with their positions, so requests naming a column
    // still reach the same place.
    play.SwapSlot(0, 1);
    EXPECT_EQ(play[0].ID(), id0);
    EXPECT_EQ(play[1].ID(), id1);
    EXPECT_EQ(play[0].Count(), count1);
    EXPECT_EQ(play.EmptyCardSlot(), 1);
    EXPECT_NE(t.game().FindSlot(16), nullptr);
    EXPECT_EQ(t.game().FindSlot(9999), nullptr);
}

}  // namespace
}  // namespace PJ::Test
