/*
 * Tests the Spider2 game from the deal to the collector that gathers seeds. A test sets up a
 * board, either with Init from a seed or with Resume from a position it wrote out, then sends
 * deal, move, touch and undo requests and reads the JSON answers. Whether a refusal or an undo
 * left the right state is judged by comparing whole state texts taken before and after, so the
 * text must be taken ahead of the request under test.
 */
#include <gtest/gtest.h>

#include "logic/game_spider2.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

// Columns hold one to seven cards, 28 in all, bottom card first. Together with the 24 in the stock
// piles below they make one 52-card deck.
const char* const kTableau12345[] = {
    "S4", "S7 SJ", "D2 H8 SQ", "D7 HK SK S2", "DA HJ CK S9 S8", "C8 H9 CJ DQ D9 CT", "HT D4 C7 HQ H2 D3 H6",
};
// The piles are dealt from the last to the first, so the short pile of three goes out in the
// fourth deal.
const char* const kStock12345[] = {"DT D8 D6", "ST H3 H5 S3 C5 CA CQ", "SA C4 DK C6 HA H7 C3", "DJ C2 S5 D5 S6 C9 H4"};

TEST(Spider2Deal, GoldenOfSeed12345SharesKlondikesShuffle) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD, 3, 12345, 0));
    const auto& g = t.game();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(CardsText(g.Play()[i]), kTableau12345[i]) << i;
        // Just the last card of a column starts face up; the stock is wholly face down.
        EXPECT_EQ(g.Play()[i].OpenCount(), 1);
        EXPECT_EQ(g.Play()[i].ID(), 1 + i);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CardsText(g.Stock()[i]), kStock12345[i]) << i;
        EXPECT_EQ(g.Stock()[i].OpenCount(), 0);
        // Slot ids run on from group to group: columns 1 to 7, stock 8 to 11, foundations 12 to
        // 15.
        EXPECT_EQ(g.Stock()[i].ID(), 8 + i);
        EXPECT_EQ(g.Trash()[i].ID(), 12 + i);
    }
    const Json layout = t.Layout();
    EXPECT_EQ(layout["Score"], 800);
    EXPECT_FALSE(layout.contains("SlotFree"));
    const Json deal = t.Deal();
    ASSERT_EQ(deal["ret"], 0);
    // The first deal takes stock pile 3, slot 11, from its end: its last card, H4, goes to column
    // 1.
    EXPECT_EQ(deal["DeckCard"][0]["PlaySlotID"], 1);
    EXPECT_EQ(deal["DeckCard"][0]["Card"]["CardNo"], 4);
    EXPECT_EQ(deal["DeckCard"][0]["Card"]["CardKind"], static_cast<int>(CARD_KIND::HEART));
    EXPECT_EQ(deal["DeckSlotID"], 11);

    // A seed and its negative deal the same columns.
    TestContext negative;
    ASSERT_TRUE(negative.front().Init(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD, 3, -12345, 0));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CardsText(negative.game().Play()[i]), kTableau12345[i]);
}

TEST(Spider2Deal, StartTotalsByModeAndNoGameWithoutADeck) {
    struct Row {
        GAME_MODE mode;
        int total;
        CARD_KIND second_suit;
    };
    for (const Row& r : {Row{GAME_MODE::SPIDER_ONE_EASY, 500, CARD_KIND::SPADE}, Row{GAME_MODE::SPIDER_TWO_NORMAL, 600, CARD_KIND::DIAMOND},
                         Row{GAME_MODE::SPIDER_FOUR_HARD, 800, CARD_KIND::DIAMOND}}) {
        TestContext t;
        ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER2, r.mode, 1, 5, 0));
        EXPECT_EQ(t.game().ScoreTotal(), r.total);
        // Suit values serve as bits here. Every card's suit is ORed in, and the check below asks
        // that the bit of second_suit is among them.
        int kinds = 0;
        for (const auto* g : Groups(t.game()))
            for (const auto& pile : g->Slots())
                for (const auto& c : pile.Cards().Cards()) kinds |= static_cast<int>(c.m_card_kind);
        EXPECT_EQ(kinds & static_cast<int>(r.second_suit), static_cast<int>(r.second_suit));
        EXPECT_EQ(CardsInPlay(t.game()), 52);
        // A new deal resets the counters.
        t.Deal();
        // ReInit deals seed 9 in the same game, after a deal has already changed its state.
        t.front().ReInit(9);
        EXPECT_EQ(t.game().ScoreTotal(), r.total);
        EXPECT_EQ(t.game().MoveTotal(), 0);
    }
    // None of these modes has a Spider2 deck, so Init returns false and leaves no game behind.
    for (GAME_MODE mode : {GAME_MODE::NONE, GAME_MODE::KLONDIKE_ONE_EASY, GAME_MODE::FREECELL_HARD}) {
        TestContext t;
        EXPECT_FALSE(t.front().Init(GAME_KIND::SPIDER2, mode, 1, 5, 0));
        EXPECT_EQ(t.front().Game(), nullptr);
    }
}

TEST(Spider2Deal, FourDealsFeedSevenSevenSevenThreeAndUndoTakesThemBack) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD, 3, 12345, 0));
    for (size_t n : {7u, 7u, 7u}) {
        const Json a = t.Deal();
        ASSERT_EQ(a["ret"], 0);
        EXPECT_EQ(a["DeckCard"].size(), n);
        EXPECT_EQ(a["MoveCount"], 0);
        EXPECT_EQ(a["ScoreGain"], 0);
    }
    const std::string before_last = t.Snapshot();
    const Json last = t.Deal();
    ASSERT_EQ(last["DeckCard"].size(), 3u);
    // With three cards left, only columns 1 to 3 are fed.
    EXPECT_EQ(last["DeckCard"][2]["PlaySlotID"], 3);
    // The refused fifth deal adds no undo step: the undo that follows takes back the fourth deal.
    EXPECT_EQ(t.Deal()["ret"], 1);
    const Json undo = t.Undo();
    EXPECT_EQ(undo["ret"], 0);
    EXPECT_EQ(undo["MoveCount"], -1);  // a deal is no move, yet its undo takes one back
    EXPECT_EQ(t.Snapshot(), before_last);
    const Json again = t.Deal();
    // The undone cards went back in their old order, so a new deal sends the same cards to the
    // same columns.
    EXPECT_EQ(again["DeckCard"], last["DeckCard"]);
}

// A board one card short of a run: column 0 has a face-down 5H under the spades K to 2, column 1
// has the ace that completes them, and column 2 a 9D that could take the 8. A star marks a face-up
// card. The 5H at index 0 puts the king at index 1 and the 2 at index 12.
struct RunPosition {
    TestContext t;
    VariantPosition pos{GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD};
    RunPosition() {
        pos.Pile("SlotPlay", 0, {"5H", "KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"});
        pos.Pile("SlotPlay", 1, {"AS*"}).Pile("SlotPlay", 2, {"9D*"}).Rest("SlotPlay", 6);
        EXPECT_TRUE(Resume(t, pos.Text()));
    }
};

TEST(Spider2Move, CompletedRunScoresNinetyNineAndUndoRestoresIt) {
    RunPosition p;
    const std::string before = p.t.Snapshot();
    const Json a = p.t.Move(p.pos.SlotId("SlotPlay", 0), p.pos.SlotId("SlotPlay", 1), {p.pos.CardId("SlotPlay", 1, 0)});
    ASSERT_EQ(a["ret"], 0);
    // One point less than the 100 gained in the next test, where a deal completes the runs and
    // MoveCount stays 0.
    EXPECT_EQ(a["ScoreGain"], 99);
    EXPECT_EQ(a["Score"], 99);
    ASSERT_EQ(a["MadeCard"].size(), 1u);
    EXPECT_EQ(a["MadeCard"][0]["TrashSlotID"], p.pos.SlotId("SlotTrash", 0));
    // The run reaches the foundation ace first, in the reverse of its order in the column.
    EXPECT_EQ(a["MadeCard"][0]["TrashCard"][0]["CardNo"], 1);
    EXPECT_EQ(a["MadeCard"][0]["TrashCard"][12]["Order"], 12);
    // Taking the run away uncovers the 5H, which is turned face up in the same answer.
    EXPECT_EQ(a["OpenCard"][0]["Card"]["CardID"], p.pos.CardId("SlotPlay", 0, 0));
    EXPECT_EQ(a["GameClear"], Json::object());
    const Json undo = p.t.Undo();
    EXPECT_EQ(undo["ScoreGain"], -99);
    EXPECT_EQ(undo["MoveCount"], 0);
    EXPECT_EQ(p.t.Snapshot(), before);
    // The king is back above the 5H, and the 5H is face down again.
    EXPECT_EQ(p.t.game().Play()[0].Cards().Cards()[1].m_card_no, 13);
    EXPECT_FALSE(p.t.game().Play()[0].Cards().Cards()[0].m_isCardFront);
}

TEST(Spider2Move, TwoRunsByOneDealScoreOnce) {
    TestContext t;
    // One-suit mode is needed here, because two spade runs and two aces of spades have to come
    // from one deck.
    VariantPosition pos(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_ONE_EASY);
    const std::vector<std::string> run = {"KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"};
    // Dealt from the end of the pile, the aces go to columns 0 and 1 and complete both runs; the
    // QS goes to column 2.
    pos.Pile("SlotPlay", 0, run).Pile("SlotPlay", 1, run).Pile("SlotDeck", 0, {"QS", "AS", "AS"}).Rest("SlotPlay", 6);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json a = t.Deal();
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["MadeCard"].size(), 2u);
    // Two runs finished by one deal gain 100 together, not 100 each.
    EXPECT_EQ(a["ScoreGain"], 100);
    EXPECT_EQ(a["MoveCount"], 0);
    auto piles = [&] {
        Json j = Json::parse(t.Snapshot());
        j.erase("Commands");  // the redealt step records one move less (an undo took one back)
        return j.dump();
    };
    const std::string after = piles();
    EXPECT_EQ(t.Undo()["ret"], 0);
    // The undo takes both runs off the foundations and puts the three dealt cards back in the
    // stock.
    EXPECT_EQ(t.game().Stock()[0].Count(), 3);
    EXPECT_EQ(t.game().Trash().CardCount(), 0);
    EXPECT_EQ(t.Deal()["ScoreGain"], 100);
    EXPECT_TRUE(piles() == after);
}

TEST(Spider2Move, OnlyColumnToColumnAndWellFormedRequests) {
    RunPosition p;
    const int c1 = p.pos.SlotId("SlotPlay", 1), c2 = p.pos.SlotId("SlotPlay", 2), c0 = p.pos.SlotId("SlotPlay", 0);
    const int as = p.pos.CardId("SlotPlay", 1, 0), two = p.pos.CardId("SlotPlay", 0, 12), three = p.pos.CardId("SlotPlay", 0, 11);
    // Fields follow the argument order of Move: the target pile, the pile the cards leave, then
    // the card ids with the deepest card first.
    struct Row {
        const char* name;
        int target;
        int touch;
        std::vector<int> ids;
    };
    const Row rows[] = {
        {"onto a foundation", p.pos.SlotId("SlotTrash", 0), c1, {as}},
        {"onto a stock pile", p.pos.SlotId("SlotDeck", 0), c1, {as}},
        {"duplicate id", c2, c0, {two, two}},
        {"top-first order", c2, c0, {two, three}},
        {"mid-pile id", c2, c0, {three}},
        {"not one lower", c1, c2, {p.pos.CardId("SlotPlay", 2, 0)}},
        {"unknown pile", 9999, c1, {as}},
    };
    // A refused request must change nothing, so one position serves all rows, and comparing inside
    // the loop names the row that broke it.
    const std::string before = p.t.ctx->Logic().ToInfo();
    for (const Row& r : rows) {
        const Json a = p.t.Move(r.target, r.touch, r.ids);
        EXPECT_EQ(a["ret"], 1) << r.name;
        EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before) << r.name;
    }
    // A foundation, a stock pile, a column that RunPosition gives no cards, and an unknown id. The
    // refusal still carries the touch command's number, 3.
    for (int touch : {p.pos.SlotId("SlotTrash", 0), p.pos.SlotId("SlotDeck", 0), p.pos.SlotId("SlotPlay", 4), 9999}) {
        const Json a = p.t.Touch(touch);
        EXPECT_EQ(a["ret"], 1) << touch;
        EXPECT_EQ(a["Command"], 3) << touch;
    }
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
    // Any suit stacks one lower; the tap finds it.
    const Json tap = p.t.Touch(c0);
    ASSERT_EQ(tap["ret"], 0);
    EXPECT_EQ(tap["MoveCard"][0]["Cards"].size(), 12u);  // the whole K..2 run to an empty column beats 8..2 onto the 9D
    // The target holds exactly the 12 moved cards, so it was empty before.
    EXPECT_EQ(p.t.game().Play().Find(tap["MoveCard"][0]["TargetSlotID"].get<int>())->Count(), 12);
}

TEST(Spider2Resume, RefusesStockPilesThatDealPastTheColumns) {
    struct Row {
        int pile;
        int cards;
        bool ok;
    };
    // Stock pile 0 takes three cards and the others seven, matching the sizes of a fresh deal.
    // Five in pile 0 would fit the seven columns and is refused all the same, as is a short pile
    // 1.
    for (const Row& r : {Row{0, 3, true}, Row{1, 7, true}, Row{1, 3, false}, Row{2, 8, false}, Row{0, 5, false}}) {
        TestContext t;
        VariantPosition pos(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD);
        std::vector<std::string> cards;
        // Eight different spades, enough for the largest row and without a duplicate in a
        // four-suit deck.
        const char* pool[] = {"2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S"};
        for (int i = 0; i < r.cards; ++i) cards.push_back(pool[i]);
        pos.Pile("SlotDeck", r.pile, cards).Rest("SlotPlay", 0);
        EXPECT_EQ(Resume(t, pos.Text()), r.ok) << r.pile << "/" << r.cards;
    }
    TestContext t;
    VariantPosition pos(GAME_KIND::SPIDER2, GAME_MODE::SPIDER_FOUR_HARD);
    // The cards lie ace first, as a finished run does, but a foundation of three cards is refused.
    pos.Pile("SlotTrash", 0, {"AS*", "2S*", "3S*"}).Rest("SlotPlay", 0);
    EXPECT_FALSE(Resume(t, pos.Text()));
}

TEST(Spider2Collector, UsesTheModesOwnLists) {
    struct Row {
        GAME_MODE mode;
        int list;
    };
    for (const Row& r : {Row{GAME_MODE::SPIDER_ONE_EASY, 1}, Row{GAME_MODE::SPIDER_TWO_NORMAL, 2}, Row{GAME_MODE::SPIDER_FOUR_HARD, 3}}) {
        TestContext t;
        // The last argument is 1 in every row, so the list that fills depends on the mode alone.
        ASSERT_TRUE(t.front().InitSim(GAME_KIND::SPIDER2, r.mode, 1));
        Data::DataStageInfo info;
        ASSERT_TRUE(static_cast<Logic::GameSpider2&>(t.game()).Play(3, 0, 0, info, nullptr));
        EXPECT_EQ(info.seed(r.list).size(), 3u);
    }
}

}  // namespace
}  // namespace PJ::Test
