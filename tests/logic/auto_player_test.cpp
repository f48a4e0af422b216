/*
 * Plays Spider through the front object and checks the two ways a move is picked without naming
 * cards: a tap on a pile and the automatic player. Most tests resume a built position or deal a
 * fixed seed, send requests, then compare the JSON answer and, for refusals, a snapshot taken
 * beforehand. The candidate choosers are also called directly with hand-made costs and scripted
 * draws, and the last test plays whole simulated games.
 */
#include <gtest/gtest.h>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameSpider;

TEST(TapToMove, GoldensOfSeed12345) {
    TestContext t;
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    // The tap moves card 32 from pile 7 to pile 6, which turns up card 104 beneath it; both show
    // in one answer and count as one undo step.
    const Json a = t.Touch(7);
    EXPECT_EQ(a["ret"], 0);
    EXPECT_EQ(a["Command"], 2);
    EXPECT_EQ(a["MoveCard"][0]["TargetSlotID"], 6);
    EXPECT_EQ(a["MoveCard"][0]["TouchSlotID"], 7);
    EXPECT_EQ(a["MoveCard"][0]["Cards"][0]["CardID"], 32);
    EXPECT_EQ(a["OpenCard"], Json::parse(R"([{"PlaySlotID":7,"Card":{"CardID":104,"CardKind":4,"CardNo":3,"CardFront":true}}])"));
    EXPECT_EQ(t.front().UndoCount(), 1);

    TestContext u;
    u.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    const Json same_suit = u.Touch(1);
    TestContext v;
    v.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    // A tap must answer exactly like the explicit request it stands for, here card 97 from pile 1
    // to pile 8. Each context deals the seed afresh, so neither move affects the other.
    EXPECT_EQ(same_suit, v.Move(8, 1, {97}));
}

TEST(TapToMove, NothingToMoveStoresNothing) {
    PositionBuilder b(GAME_MODE::SPIDER_FOUR_HARD);
    b.Column(0, {}).Column(1, {"KS*"}).Column(2, {"9H*"}).Foundation(0, CARD_KIND::CLOVER).Stock(5);
    const char* tops[] = {"2D*", "2D*", "3D*", "3D*", "4D*", "4D*", "5D*"};
    for (int i = 3; i < 10; ++i) b.Column(i, {tops[i - 3]});
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    const std::string before = t.Snapshot();
    struct Case {
        int slot;
        int ret;
    };
    // Empty column, a foundation id, an unknown id: nothing to move. 9H fits nowhere: no target.
    const Case cases[] = {{1, 1}, {16, 1}, {999, 1}, {3, 2}};
    // Pile ids start at 1, so slot 1 is column 0 and slot 3 is column 2. Code 1 means no card to
    // lift, code 2 a card without a target.
    for (const Case& c : cases) {
        EXPECT_EQ(t.Touch(c.slot), (Json{{"ret", c.ret}, {"Command", 3}, {"UndoCount", 0}})) << c.slot;
        EXPECT_EQ(t.Snapshot(), before);
    }
    // A King alone in its column does not move to an empty column.
    EXPECT_EQ(t.Touch(2)["ret"], 2);
}

TEST(AutoPlayer, StuckWithEmptyStockAnswers10) {
    PositionBuilder b(GAME_MODE::SPIDER_TWO_NORMAL);
    for (int i = 0; i < 6; ++i) b.Foundation(i, i % 2 == 0 ? CARD_KIND::SPADE : CARD_KIND::DIAMOND);
    // The ranks are 13, 11, 9, 7, 5 and 3, so no top is one below another. With no empty column
    // and no stock, neither a move nor a deal remains.
    const char* tops[] = {"KS*", "KD*", "JS*", "JD*", "9S*", "9D*", "7S*", "7D*", "5S*", "3D*"};
    for (int i = 0; i < 10; ++i) b.Column(i, {tops[i]});
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    const std::string before = t.Snapshot();
    EXPECT_EQ(t.AI(), (Json{{"ret", 10}, {"Command", 2}, {"UndoCount", 0}}));
    EXPECT_EQ(t.Snapshot(), before);
}

// Every move here shuffles 5S and QD around without opening a card, so after 40 moves the
// player deals even though moves remain.
TEST(AutoPlayer, DealsAfterFortyMovesWithoutProgress) {
    PositionBuilder b(GAME_MODE::SPIDER_TWO_NORMAL);
    for (int i = 0; i < 6; ++i) b.Foundation(i, i % 2 == 0 ? CARD_KIND::SPADE : CARD_KIND::DIAMOND);
    b.Column(4, {"AD*", "6D*", "5S*"}).Column(0, {"KS*"}).Column(1, {"KD*"}).Column(2, {"QD*"}).Stock(2);
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    std::vector<int> deals;
    for (int step = 1; step <= 120; ++step) {
        const Json a = t.AI();
        // Code 10 ends the run early; any other non-zero code fails the test.
        if (a["ret"] == 10) break;
        ASSERT_EQ(a["ret"], 0) << step;
        if (a["Command"] == 1) deals.push_back(step);
    }
    // This has to be an ASSERT, since deals[0] is read next.
    ASSERT_GE(deals.size(), 1u);
    // Steps 1 to 40 are moves, so the first deal is answer 41.
    EXPECT_EQ(deals[0], 41);
    EXPECT_EQ(t.front().UndoCount(), static_cast<int>(t.front().History().size()));
}

TEST(AutoPlayer, CandidatePreference) {
    struct Case {
        std::vector<GameSpider::MovingCost> costs;
        int expected;
    };
    auto cost = [](int id, bool same, bool open) {
        GameSpider::MovingCost c;
        c.target_slot_id = id;
        c.same_kind = same;
        c.can_open = open;
        return c;
    };
    // Same suit beats opening a card: the first row picks index 1 although index 0 can open. In
    // the second row indexes 1 and 2 can open, and draw 0 takes the former. With neither quality
    // all candidates compete, and an empty list gives -1.
    const Case cases[] = {
        {{cost(1, false, true), cost(2, true, false), cost(3, false, false)}, 1},
        {{cost(1, false, false), cost(2, false, true), cost(3, false, true)}, 1},
        {{cost(1, false, false), cost(2, false, false)}, 0},
        {{}, -1},
    };
    for (const Case& c : cases) {
        ScriptedRandom r;
        r.queue = {0};
        EXPECT_EQ(GameSpider::MovingCost::BestCost(c.costs, r), c.expected);
    }
    // Within the preferred group the draw picks.
    ScriptedRandom r;
    // Indexes 0 and 2 form the opening group, so draw 1 means its second member, index 2, and not
    // index 1 of the whole list.
    r.queue = {1};
    EXPECT_EQ(GameSpider::MovingCost::BestCost({cost(1, false, true), cost(2, false, false), cost(3, false, true)}, r), 2);
}

TEST(TapToMove, BestCostTakesTheFirstStrictMaximum) {
    using MoveCost = GameSpider::MoveCost;
    const std::vector<MoveCost> costs = {{1, 1, 2, false}, {2, 1, 2, true}, {3, 1, 2, true}, {4, 2, 3, false}};
    EXPECT_EQ(MoveCost::BestCost(costs), 1);
    // These two entries differ only in the flag, which is therefore worth 30. Indexes 1 and 2 have
    // equal values, so the earlier one wins.
    EXPECT_DOUBLE_EQ(costs[1].Value() - costs[0].Value(), 30.0);
    EXPECT_EQ(MoveCost::BestCost({}), -1);
}

TEST(AutoPlayer, SimulatedGamesEndInEveryMode) {
    for (GAME_MODE mode : {GAME_MODE::SPIDER_ONE_EASY, GAME_MODE::SPIDER_TWO_NORMAL, GAME_MODE::SPIDER_FOUR_HARD}) {
        TestContext t;
        ASSERT_TRUE(t.front().InitSim(GAME_KIND::SPIDER, mode, static_cast<int>(mode)));
        auto& game = static_cast<GameSpider&>(t.game());
        int wins = 0;
        for (int seed = 1; seed <= 5; ++seed) {
            GameSpider::ResultInfo r;
            if (game.Play(seed, r)) {
                ++wins;
                EXPECT_GT(r.m_move_count, 0);
            }
            // Cards are conserved whether the game was won or lost.
            EXPECT_EQ(game.Play().CardCount() + game.Stock().CardCount() + game.Trash().CardCount(), 104);
        }
        // Only the one-suit mode must yield a win within five seeds; for the others it is enough
        // that play ends.
        if (mode == GAME_MODE::SPIDER_ONE_EASY) {
            EXPECT_GT(wins, 0);
        }
    }
}

}  // namespace
}  // namespace PJ::Test
