/*
 * Runs FreeCell through its request interface and checks the answers, which come back as JSON. A
 * position starts in one of two ways: Init deals it from a seed, or VariantPosition describes it
 * pile by pile and Resume loads that text. From there the tests send moves, taps and undos through
 * TestContext and read ret, Command, score and target slots from the answer. Refusals are checked
 * by taking the game's text before the request and comparing it afterwards, so a refusal that
 * altered a pile would show. Each test builds its own context, but steps inside one test share a
 * game and depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "logic/freecell_deals.h"
#include "logic/game_freecell.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Logic::GameFreecell;

// The cast is unchecked, so the context must already hold a game made with GAME_KIND::FREECELL. It
// gives access to calls such as CheckMove and Seeds.
GameFreecell& Freecell(TestContext& t) { return static_cast<GameFreecell&>(t.game()); }

// One string per column, bottom card first and playable card last, suit before rank.
// VariantPosition writes cards the other way round: DJ here is "JD*" there. The first four columns
// hold seven cards and the last four hold six: 28 + 24 = 52.
const char* const kDeal1[] = {
    "DJ DK S2 C4 S3 D6 S6", "D2 CK SK C5 DT S8 C9", "H9 S9 D9 ST S4 D8 H2", "CJ S5 DQ HQ HT SQ H6",
    "D5 DA SJ H4 H8 C6",    "H7 CQ SA CA C2 D3",    "C7 HK HA D4 HJ C8",    "H5 H3 C3 S7 D7 CT",
};

TEST(FreecellDeal, DealOneIsTheClassicDealOne) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL, 1, 1, 0));
    const auto& g = t.game();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(CardsText(g.Play()[i]), kDeal1[i]) << "column " << i;
        EXPECT_EQ(g.Play()[i].ID(), 1 + i);
        EXPECT_EQ(g.Play()[i].OpenCount(), g.Play()[i].Count()) << "every card face up";
    }
    // Slot IDs run on without a gap across the pile groups: columns 1 to 8, free cells 9 to 12,
    // foundations 13 to 16.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.Free()[i].ID(), 9 + i);
        EXPECT_EQ(g.Trash()[i].ID(), 13 + i);
    }
    // FreeCell has no stock, so the pile list is empty and the layout must leave out the SlotDeck
    // key altogether.
    EXPECT_EQ(g.Stock().Count(), 0);
    EXPECT_EQ(g.InitSeed(), 1);
    const Json layout = t.Layout();
    EXPECT_FALSE(layout.contains("SlotDeck"));
    for (const char* key : {"SlotPlay", "SlotFree", "SlotTrash", "PlayKey", "Seed"}) EXPECT_TRUE(layout.contains(key)) << key;

    // An explicit seed wins over the mode: EASY with seed 1 deals the same columns as NORMAL. The
    // mode's own table matters when the seed is 0.
    TestContext other;
    ASSERT_TRUE(other.front().Init(GAME_KIND::FREECELL, GAME_MODE::FREECELL_EASY, 1, 1, 0));
    EXPECT_EQ(other.Snapshot().size(), t.Snapshot().size());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CardsText(other.game().Play()[i]), kDeal1[i]);
}

TEST(FreecellDeal, SeedZeroPicksFromTheModeTable) {
    struct Row {
        GAME_MODE mode;
        int pick;
        int seed;
    };
    // For EASY and HARD the random pick is an index into the table: HARD 0 gives the first entry
    // 169 and 151 the last of 152, while EASY 5 gives the sixth entry, 1529. NORMAL uses the pick
    // itself as the deal number.
    for (const Row& r : {Row{GAME_MODE::FREECELL_HARD, 0, 169}, Row{GAME_MODE::FREECELL_HARD, 151, 31945},
                         Row{GAME_MODE::FREECELL_EASY, 5, 1529}, Row{GAME_MODE::FREECELL_EASY, 69, 31316},
                         Row{GAME_MODE::FREECELL_NORMAL, 123456, 123456}}) {
        TestContext t;
        // Queued before Init, because the pick is drawn while dealing.
        t.random->queue = {r.pick};
        ASSERT_TRUE(t.front().Init(GAME_KIND::FREECELL, r.mode, 1, 0, 0));
        EXPECT_EQ(t.game().InitSeed(), r.seed);
    }
}

TEST(FreecellDeal, TablesHoldAscendingDealNumbers) {
    const auto& easy = Logic::FreecellDeals::Easy();
    const auto& hard = Logic::FreecellDeals::Hard();
    EXPECT_EQ(easy.size(), 70u);
    EXPECT_EQ(hard.size(), 152u);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ((std::vector<int>(easy.begin(), easy.begin() + 6)), (std::vector<int>{164, 892, 1012, 1081, 1150, 1529}));
    EXPECT_EQ((std::vector<int>(easy.end() - 4, easy.end())), (std::vector<int>{30755, 30849, 31185, 31316}));
    EXPECT_EQ((std::vector<int>(hard.begin(), hard.begin() + 6)), (std::vector<int>{169, 178, 258, 454, 617, 718}));
    EXPECT_EQ((std::vector<int>(hard.end() - 4, hard.end())), (std::vector<int>{31647, 31729, 31918, 31945}));
    EXPECT_TRUE(std::is_sorted(easy.begin(), easy.end()));
    // With greater_equal, adjacent_find stops at the first pair that fails to rise, so 169, 169
    // would be caught as well as a falling pair. Reaching the end means strictly ascending.
    EXPECT_TRUE(std::adjacent_find(hard.begin(), hard.end(), std::greater_equal<>()) == hard.end());
}

// A FreeCell position with `occupied` free cells taken and `empty` columns left empty (from the last).
struct CapacityPosition {
    TestContext t;
    VariantPosition pos{GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL};
    // Accepts 0 to 4 for occupied and 0 to 5 for empty, since columns 0 to 2 are filled in any
    // case. Column 0 ends in a long alternating run and column 1 offers the 9C as a target.
    CapacityPosition(int occupied, int empty) {
        const char* cells[] = {"AS*", "AH*", "AD*", "AC*"};
        for (int i = 0; i < occupied; ++i) pos.Pile("SlotFree", i, {cells[i]});
        pos.Pile("SlotPlay", 0, {"KS*", "QH*", "JS*", "TH*", "9S*", "8H*", "7S*", "6H*"});
        pos.Pile("SlotPlay", 1, {"9C*"});
        const char* fillers[] = {"2S*", "2H*", "2D*", "2C*", "3S*", "3H*"};
        // Fills columns 3 up to 7 - empty: with empty = 3, columns 3 and 4 get a card and 5, 6 and
        // 7 stay empty.
        for (int i = 3; i < 8 - empty; ++i) pos.Pile("SlotPlay", i, {fillers[i - 3]});
        pos.Rest("SlotPlay", 2);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load
        // is recorded and the test carries on.
        EXPECT_TRUE(Resume(t, pos.Text()));
    }
};

TEST(FreecellMove, CapacityOfFreeCellsAndEmptyColumns) {
    struct Row {
        int free;
        int empty;
        bool to_empty;
        int capacity;
    };
    // The capacities follow (free + 1) * 2^empty, where an empty target column does not count as a
    // helper. Two cells and one empty column give 3 * 2 = 6, but 3 * 1 = 3 when that column is the
    // target; one cell and two empty columns give 2 * 2 = 4 into an empty one.
    for (const Row& r : {Row{2, 1, false, 6}, Row{2, 1, true, 3}, Row{0, 0, false, 1}, Row{4, 0, false, 5},
                         Row{0, 3, false, 8}, Row{1, 2, true, 4}}) {
        CapacityPosition p(4 - r.free, r.empty);
        auto& g = Freecell(p.t);
        const int touch = p.pos.SlotId("SlotPlay", 0);
        // Columns are emptied from the last, so column 7 is empty whenever r.empty is at least 1.
        const int target = r.to_empty ? p.pos.SlotId("SlotPlay", 7) : p.pos.SlotId("SlotPlay", 1);
        EXPECT_TRUE(g.CheckMove(target, touch, r.capacity)) << r.free << "/" << r.empty << "/" << r.to_empty;
        // One card more must fail, which pins the limit exactly and not just as a lower bound.
        EXPECT_FALSE(g.CheckMove(target, touch, r.capacity + 1)) << r.free << "/" << r.empty << "/" << r.to_empty;
    }
    // With full cells and no empty column, a move between columns is limited to one card. A count
    // of 52 still passes from a free cell or onto a foundation, so the limit covers
    // column-to-column moves.
    CapacityPosition p(4, 0);
    EXPECT_TRUE(Freecell(p.t).CheckMove(p.pos.SlotId("SlotPlay", 1), p.pos.SlotId("SlotFree", 0), 52));
    EXPECT_TRUE(Freecell(p.t).CheckMove(p.pos.SlotId("SlotTrash", 0), p.pos.SlotId("SlotPlay", 0), 52));
}

TEST(FreecellMove, RunMovesWithinCapacityOnly) {
    CapacityPosition p(3, 0);  // one free cell, no empty column: two cards
    const int c0 = p.pos.SlotId("SlotPlay", 0);
    const int c1 = p.pos.SlotId("SlotPlay", 1);
    // 9C takes 8H 7S 6H? no: three cards exceed the capacity of two.
    const std::vector<int> three = {p.pos.CardId("SlotPlay", 0, 5), p.pos.CardId("SlotPlay", 0, 6), p.pos.CardId("SlotPlay", 0, 7)};
    // The 8H, 7S, 6H run would fit on the 9C by colour and rank, which leaves capacity as the
    // reason for the refusal.
    const std::string before = p.t.ctx->Logic().ToInfo();
    EXPECT_EQ(p.t.Move(c1, c0, three)["ret"], 1);
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
}

TEST(FreecellRules, AttachFoundationAndFreeCell) {
    TestContext t;
    VariantPosition pos(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL);
    pos.Pile("SlotPlay", 0, {"5H*"}).Pile("SlotPlay", 1, {"4S*"}).Pile("SlotPlay", 2, {"4D*"}).Pile("SlotPlay", 3, {"2C*"});
    pos.Pile("SlotFree", 0, {"9D*"}).Pile("SlotPlay", 5, {"AC*"}).Pile("SlotPlay", 6, {"KH*"}).Rest("SlotPlay", 7);
    ASSERT_TRUE(Resume(t, pos.Text()));
    // Reads the position as it was built, not the current game, so id(3) still names the 2C after
    // that card has moved to a foundation.
    auto id = [&](int column) { return pos.CardId("SlotPlay", column, 0); };
    auto col = [&](int column) { return pos.SlotId("SlotPlay", column); };
    struct Row {
        const char* name;
        int target;
        int touch;
        int card;
        int ret;
    };
    // The rows share one game, so order matters. Refusals come first and leave the position alone;
    // the accepted moves then build on each other, as the 2C can go up only after the AC.
    const Row rows[] = {
        {"same colour refused", col(0), col(2), id(2), 1},
        {"a two onto an empty foundation refused", pos.SlotId("SlotTrash", 0), col(3), id(3), 1},
        {"occupied free cell refused", pos.SlotId("SlotFree", 0), col(1), id(1), 1},
        {"empty column takes any card", col(4), col(6), id(6), 0},
        {"opposite colour accepted", col(0), col(1), id(1), 0},
        {"empty foundation takes the Ace", pos.SlotId("SlotTrash", 0), col(5), id(5), 0},
        {"then the two of its suit", pos.SlotId("SlotTrash", 0), col(3), id(3), 0},
        {"empty free cell takes one card", pos.SlotId("SlotFree", 1), col(2), id(2), 0},
    };
    for (const Row& r : rows) {
        const std::string before = t.ctx->Logic().ToInfo();
        const Json a = t.Move(r.target, r.touch, {r.card});
        EXPECT_EQ(a["ret"], r.ret) << r.name;
        if (r.ret != 0) {
            EXPECT_EQ(t.ctx->Logic().ToInfo(), before) << r.name;
        }
    }
    // Foundation to foundation is refused (it would score from nothing).
    const std::string before = t.ctx->Logic().ToInfo();
    // After the rows, foundation 0 holds AC and 2C, so id(3) is its top card and foundation 1 is
    // still empty.
    EXPECT_EQ(t.Move(pos.SlotId("SlotTrash", 1), pos.SlotId("SlotTrash", 0), {id(3)})["ret"], 1);
    EXPECT_EQ(t.ctx->Logic().ToInfo(), before);
}

TEST(FreecellScore, FlooredAtZeroAndRestoredByUndo) {
    TestContext t;
    VariantPosition pos(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL);
    pos.Pile("SlotTrash", 0, {"AS*", "2S*"}).Pile("SlotPlay", 0, {"3H*"}).Pile("SlotPlay", 1, {"AD*"});
    pos.Pile("SlotPlay", 2, {"9C*"}).Rest("SlotPlay", 7);
    ASSERT_TRUE(Resume(t, pos.Text()));
    // Column 3 is empty and takes the 9C. A score already at 0 stays there, and the reported gain
    // is 0 too.
    const Json plain = t.Move(pos.SlotId("SlotPlay", 3), pos.SlotId("SlotPlay", 2), {pos.CardId("SlotPlay", 2, 0)});
    EXPECT_EQ(plain["ScoreGain"], 0);
    EXPECT_EQ(plain["Score"], 0);
    const Json found = t.Move(pos.SlotId("SlotTrash", 1), pos.SlotId("SlotPlay", 1), {pos.CardId("SlotPlay", 1, 0)});
    EXPECT_EQ(found["ScoreGain"], 9);
    EXPECT_EQ(found["Score"], 9);
    EXPECT_FALSE(found.contains("OpenCard"));

    TestContext three;
    // The position text is unaffected by the moves made in the first context, so the same layout
    // is loaded again with a score of 3.
    pos.Score(3);
    ASSERT_TRUE(Resume(three, pos.Text()));
    const Json back = three.Move(pos.SlotId("SlotPlay", 0), pos.SlotId("SlotTrash", 0), {pos.CardId("SlotTrash", 0, 1)});
    ASSERT_EQ(back["ret"], 0);
    // Taking a card back from a foundation costs 11 when the score can bear it. From 3 the loss is
    // cut to 3, and ScoreGain reports the change really applied.
    EXPECT_EQ(back["ScoreGain"], -3);
    EXPECT_EQ(back["Score"], 0);
    const Json undo = three.Undo();
    EXPECT_EQ(undo["ret"], 0);
    EXPECT_EQ(undo["Score"], 3);
    // Undo returns the 3 points that were taken, not 11, which brings the score back to 3. It also
    // counts as a move, hence MoveCount 2.
    EXPECT_EQ(undo["ScoreGain"], 3);
    EXPECT_EQ(undo["MoveCount"], 2);
}

TEST(FreecellTouch, AceToFoundationAndTwoToAColumnFirst) {
    TestContext t;
    VariantPosition pos(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL);
    pos.Pile("SlotPlay", 0, {"AH*"}).Pile("SlotTrash", 0, {"AS*"}).Pile("SlotPlay", 1, {"2S*"}).Pile("SlotPlay", 2, {"3D*"});
    pos.Pile("SlotPlay", 3, {"KC*"}).Rest("SlotPlay", 3);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json ace = t.Touch(pos.SlotId("SlotPlay", 0));
    ASSERT_EQ(ace["ret"], 0);
    // Foundation 0 already holds the AS, so the first empty foundation is number 1.
    EXPECT_EQ(ace["MoveCard"][0]["TargetSlotID"], pos.SlotId("SlotTrash", 1));
    // Two foundations are still empty: the 2S goes onto the 3D, not to its foundation.
    const Json two = t.Touch(pos.SlotId("SlotPlay", 1));
    ASSERT_EQ(two["ret"], 0);
    EXPECT_EQ(two["MoveCard"][0]["TargetSlotID"], pos.SlotId("SlotPlay", 2));
    // From the 3D no column takes the 2S: it goes to its foundation.
    const Json again = t.Touch(pos.SlotId("SlotPlay", 2));
    ASSERT_EQ(again["ret"], 0);
    EXPECT_EQ(again["MoveCard"][0]["TargetSlotID"], pos.SlotId("SlotTrash", 0));
    // A free cell card and an empty pile.
    EXPECT_EQ(t.Touch(pos.SlotId("SlotFree", 0))["ret"], 1);
    // An unknown slot ID gets the same refusal as an empty pile.
    EXPECT_EQ(t.Touch(9999)["ret"], 1);
    // A tap on a foundation never targets another foundation.
    const Json f = t.Touch(pos.SlotId("SlotTrash", 1));
    ASSERT_EQ(f["ret"], 0);
    EXPECT_NE(t.game().Play().Find(f["MoveCard"][0]["TargetSlotID"].get<int>()), nullptr);  // an empty column
    // The full cost shows here because the earlier foundation moves have raised the score far
    // enough that the floor at 0 does not cut it.
    EXPECT_EQ(f["ScoreGain"], -11);
}

TEST(FreecellRequests, DealAndAutoPlayerChangeNothing) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL, 1, 1, 0));
    const std::string before = t.ctx->Logic().ToInfo();
    const Json deal = t.Deal();
    EXPECT_EQ(deal["ret"], 1);
    // A refused request still names itself in Command: 1 for the deal, 2 for the automatic player,
    // 5 for the shuffle.
    EXPECT_EQ(deal["Command"], 1);
    const Json ai = t.AI();
    EXPECT_EQ(ai["ret"], 1);
    EXPECT_EQ(ai["Command"], 2);
    Json shuffle;
    // The answer is read right after the call, so the callback has to run before RequestShuffle
    // returns.
    t.front().RequestShuffle([&](const Json& j) { shuffle = j; });
    EXPECT_EQ(shuffle["ret"], 1);
    EXPECT_EQ(shuffle["Command"], 5);
    EXPECT_EQ(t.ctx->Logic().ToInfo(), before);
}

TEST(FreecellClear, EmptyColumnsAndCellsWin) {
    TestContext t;
    VariantPosition pos(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL);
    // Three complete suits, clubs up to the queen and the KC in a free cell make 39 + 12 + 1 = 52
    // cards, so no Rest is needed. Tapping the king empties the last cell and wins.
    for (int f = 0; f < 4; ++f) {
        const char suit = "SHDC"[f];
        std::vector<std::string> cards;
        for (const char r : std::string(f == 3 ? "A23456789TJQ" : "A23456789TJQK")) cards.push_back(std::string{r, suit} + "*");
        pos.Pile("SlotTrash", f, cards);
    }
    pos.Pile("SlotFree", 2, {"KC*"});
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json a = t.Touch(pos.SlotId("SlotFree", 2));
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["GameClear"]["Success"], 1);
    EXPECT_EQ(a["ScoreGain"], 9);
}

TEST(FreecellResume, RefusesAFreeCellOfTwoCards) {
    TestContext t;
    VariantPosition pos(GAME_KIND::FREECELL, GAME_MODE::FREECELL_NORMAL);
    pos.Pile("SlotFree", 0, {"AS*", "2S*"}).Rest("SlotPlay", 0);
    EXPECT_FALSE(Resume(t, pos.Text()));
    // A refused text leaves no half-loaded game behind.
    EXPECT_EQ(t.front().Game(), nullptr);
}

TEST(FreecellCollector, FillsTheListOfTheModeAndKeepsTheRest) {
    TestContext t;
    ASSERT_TRUE(t.front().InitSim(GAME_KIND::FREECELL, GAME_MODE::FREECELL_HARD, 1));
    auto& g = Freecell(t);
    Data::DataStageInfo info;
    std::vector<int> progress;
    ASSERT_TRUE(g.Play(150, 0, 0, info, [&](int i) { progress.push_back(i); }));
    // Of 150 collected seeds, the HARD list receives 100 and the remaining 50 stay in Seeds(). The
    // callback runs once per seed and ends on 150.
    EXPECT_EQ(info.seed(3).size(), 100u);
    EXPECT_EQ(g.Seeds().size(), 50u);
    EXPECT_EQ(progress.size(), 150u);
    EXPECT_EQ(progress.back(), 150);
    for (int s : info.seed(3)) EXPECT_NE(s, 0);
    EXPECT_EQ(t.game().InitSeed(), g.Seeds().back());  // the game holds the last deal

    TestContext same;  // a fixed clock gives the same list
    ASSERT_TRUE(same.front().InitSim(GAME_KIND::FREECELL, GAME_MODE::FREECELL_HARD, 1));
    Data::DataStageInfo other;
    ASSERT_TRUE(Freecell(same).Play(150, 0, 0, other, nullptr));
    EXPECT_EQ(other.seed(3), info.seed(3));

    TestContext none;
    // A Klondike mode has no FreeCell list to fill: InitSim succeeds, but Play returns false and
    // writes to the log.
    ASSERT_TRUE(none.front().InitSim(GAME_KIND::FREECELL, GAME_MODE::KLONDIKE_ONE_EASY, 1));
    Data::DataStageInfo untouched;
    EXPECT_FALSE(Freecell(none).Play(5, 0, 0, untouched, nullptr));
    EXPECT_FALSE(none.log->lines.empty());
}

}  // namespace
}  // namespace PJ::Test
