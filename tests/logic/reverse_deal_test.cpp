#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "logic/game_spider.h"
#include "logic/random_seed.h"
#include "logic/slot_play.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Data::DataCard;
using Logic::GameSpider;
using Logic::SlotPlay;

// Ten columns filled from card texts ("5S", bottom first) under a Spider game's rules; the
// generator is seeded, and `expected` is a copy that tests advance by the draws they expect.
class Reshuffle : public ::testing::Test {
protected:
    void SetUp() override {
        t.front().InitSim(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 3);
        play.Init(10, ids);
        random.Init(777);
        expected = random;
    }
    void Fill(int column, const std::vector<std::string>& cards) {
        for (const std::string& text : cards) {
            const CardSpec spec = ParseCard(text);
            play[column].AddCard(DataCard(spec.kind, spec.no, next_id++));
        }
    }
    // Both generators are at the same point of the sequence.
    bool InStep() {
        Base::RandomSeed a = random;
        Base::RandomSeed b = expected;
        for (int i = 0; i < 4; ++i)
            if (a.Range(0, 1000000) != b.Range(0, 1000000)) return false;
        return true;
    }
    TestContext t;
    SequenceID ids;
    SlotPlay play;
    Base::RandomSeed random;
    Base::RandomSeed expected;
    int next_id = 100;
};

TEST_F(Reshuffle, TopCountTakesTheLongestRunAndDrawsOnlyOnTies) {
    // No link anywhere: no draw, no column.
    for (int c = 0; c < 10; ++c) Fill(c, {"5S", "9H"});
    EXPECT_EQ(play.OrderCardTopCount(t.front(), random), -1);
    EXPECT_TRUE(InStep());

    Fill(3, {"8H", "7H", "6H"});  // two links: the only longest run
    EXPECT_EQ(play.OrderCardTopCount(t.front(), random), 3);
    EXPECT_TRUE(InStep());

    Fill(7, {"8H", "7H", "6H"});  // a tie: one draw decides for the later column
    const int want = expected.Range(0, 10) < 5 ? 7 : 3;
    EXPECT_EQ(play.OrderCardTopCount(t.front(), random), want);
    EXPECT_TRUE(InStep());
}

TEST_F(Reshuffle, TopCountDrawsForASingleLinkAgainstTheStartingBound) {
    for (int c = 0; c < 10; ++c) Fill(c, {"5S"});
    Fill(4, {"4S"});  // one link equals the starting best of 1
    const int want = expected.Range(0, 10) < 5 ? 4 : -1;
    EXPECT_EQ(play.OrderCardTopCount(t.front(), random), want);
    EXPECT_TRUE(InStep());
}

TEST_F(Reshuffle, LowCountSkipsTheExcludedColumnAndDrawsOnTies) {
    for (int c = 0; c < 10; ++c) Fill(c, {"5S", "5S", "5S"});
    Fill(2, {"KS"});
    Fill(6, {"KS"});
    play[1].m_Cards.Init();  // fewest, but excluded
    play[8].m_Cards.m_data.pop_back();
    play[9].m_Cards.m_data.pop_back();
    // Column 0 (3 cards) starts; 3, 4, 5 and 7 tie with it (a draw each, whatever they give the
    // result); 8 (2) beats it; 9 (2) ties with 8 and its draw decides.
    for (int i = 0; i < 4; ++i) expected.Range(0, 10);
    const int want = expected.Range(0, 10) < 5 ? 9 : 8;
    EXPECT_EQ(play.OrderCardLowCount(1, random), want);
    EXPECT_TRUE(InStep());
}

TEST_F(Reshuffle, RemoveCardTakesTopFirstAndStopsAtTheBottom) {
    Fill(0, {"9S", "8S", "7S"});
    const auto two = play.RemoveCard(0, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].m_card_no, 7);
    EXPECT_EQ(two[1].m_card_no, 8);
    EXPECT_EQ(play.RemoveCard(0, 5).size(), 1u);
    EXPECT_TRUE(play[0].Empty());
    EXPECT_TRUE(play.RemoveCard(0, 3).empty());
}

TEST_F(Reshuffle, AlignMovePutsPartOfTheLongestRunOnTheLowestColumnInOrder) {
    for (int c = 0; c < 10; ++c) Fill(c, {"2C", "9C", "2D"});
    Fill(5, {"KH", "QH", "JH", "TH"});  // three links on top of 2D
    play[2].m_Cards.m_data.pop_back();   // the lowest column
    // Draws: none for the top count (no other column has a link); for the low count one for
    // column 1 tying with column 0 before column 2 wins; none for the bonus (no empty column);
    // then the count in [1, 4).
    expected.Range(0, 10);
    const int k = expected.Range(1, 4);
    ASSERT_TRUE(play.AlignMove(t.front(), random));
    EXPECT_TRUE(InStep());
    ASSERT_EQ(play[2].Count(), 2 + k);
    for (int i = 0; i < k; ++i) EXPECT_EQ(play[2].Cards().Cards()[static_cast<size_t>(2 + i)].m_card_no, 9 + k - i);
    EXPECT_EQ(play[5].Count(), 7 - k);
}

TEST_F(Reshuffle, AlignMoveAndRandomMoveRefuseWithoutARun) {
    for (int c = 0; c < 10; ++c) Fill(c, {"5S", "9H"});
    EXPECT_FALSE(play.AlignMove(t.front(), random));
    EXPECT_FALSE(play.RandomMove(t.front(), random));
    for (int c = 0; c < 10; ++c) EXPECT_EQ(play[c].Count(), 2);
}

TEST_F(Reshuffle, RandomOrderNeverNamesTheExcludedColumnAndEnds) {
    for (int i = 0; i < 200; ++i) {
        const int order = play.OrderRadom(4, random);
        EXPECT_GE(order, 0);
        EXPECT_LT(order, 10);
        EXPECT_NE(order, 4);
    }
    SlotPlay one;
    one.Init(1, ids);
    EXPECT_EQ(one.OrderRadom(0, random), -1);  // nothing else to draw: no endless loop
    play.RandomAddCards({DataCard(CARD_KIND::SPADE, 1, 1), DataCard(CARD_KIND::SPADE, 2, 2)}, random);
    EXPECT_EQ(play.CardCount(), 2);
}

// The reverse deal builder over many seeds and every mode: every card of the mode comes back
// face down in the columns and stock, the foundations end empty, and a seed builds the same
// layout in any context.
TEST(ReverseDeal, BuildsTheWholeDeckFaceDownAndReproducibly) {
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        std::map<std::pair<int, int>, int> want;
        for (CARD_KIND k : GameSpider::SetKinds(mode))
            for (int no = 1; no <= 13; ++no) want[{static_cast<int>(k), no}] += 2;
        for (int seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " seed " << seed);
            TestContext a;
            a.front().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode));
            auto& game = static_cast<GameSpider&>(a.game());
            game.CreateCard(seed);
            std::map<std::pair<int, int>, int> got;
            std::set<int> ids;
            int stock_cards = 0;
            auto visit = [&](const Logic::SlotList& group) {
                for (const auto& pile : group.Slots()) {
                    EXPECT_TRUE(ids.insert(pile.ID()).second);
                    for (const DataCard& c : pile.Cards().Cards()) {
                        EXPECT_FALSE(c.m_isCardFront);
                        EXPECT_TRUE(ids.insert(c.m_id).second);
                        ++got[{static_cast<int>(c.m_card_kind), c.m_card_no}];
                    }
                }
            };
            visit(game.Play());
            visit(game.Stock());
            visit(game.Trash());
            EXPECT_EQ(got, want);
            EXPECT_EQ(game.Trash().CardCount(), 0);
            EXPECT_EQ(*ids.begin(), 1);
            EXPECT_EQ(*ids.rbegin(), 127);
            for (const auto& pile : game.Stock().Slots()) {
                EXPECT_TRUE(pile.Count() == 0 || pile.Count() == 10) << pile.Count();
                stock_cards += pile.Count();
            }
            EXPECT_EQ(game.Play().CardCount() + stock_cards, 104);

            TestContext b;
            b.front().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode));
            auto& again = static_cast<GameSpider&>(b.game());
            again.CreateCard(seed);
            EXPECT_EQ(again.Play().PileArray(), game.Play().PileArray());
            EXPECT_EQ(again.Stock().PileArray(), game.Stock().PileArray());
        }
    }
}

TEST(ReverseDeal, DeckMovesARowOfTopsOnlyWhenNoColumnIsEmpty) {
    TestContext t;
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    auto& game = static_cast<GameSpider&>(t.game());
    std::vector<int> tops;
    for (const auto& column : game.Play().Slots()) tops.push_back(column.Last()->m_id);
    game.Stock()[4].m_Cards.Init();  // the first empty stock pile
    game.Deck();
    ASSERT_EQ(game.Stock()[4].Count(), 10);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(game.Stock()[4].Cards().Cards()[static_cast<size_t>(i)].m_id, tops[static_cast<size_t>(i)]);

    game.Stock()[3].m_Cards.Init();
    game.Play()[0].m_Cards.Init();
    const Json play_before = game.Play().PileArray();
    game.Deck();  // a column is empty: nothing moves
    EXPECT_EQ(game.Stock()[3].Count(), 0);
    EXPECT_EQ(game.Play().PileArray(), play_before);
}

}  // namespace
}  // namespace PJ::Test
