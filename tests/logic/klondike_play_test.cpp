/*
 * Plays Klondike from hand-built positions and checks rules, scores, refusals, drawing, taps and
 * the automatic player. VariantPosition places the cards a test cares about, Rest puts the
 * remaining ones where they do not disturb it, and Resume loads the text. Requests then go through
 * TestContext, and their JSON answers are compared with the expected values. Where nothing may
 * change, the game's text or snapshot is compared before and after. Answers share a pattern: ret 0
 * means done, and Command names the kind of request or, for a tap or automatic step, what it
 * turned into.
 */
#include <gtest/gtest.h>

#include <functional>

#include "logic/game_klonedike.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Card = Data::DataCard;

// Makes a loose card from rank-first text such as "QH". It belongs to no pile and is meant for
// rule checks that take card pointers.
Card C(const std::string& text) {
    const CardSpec s = ParseCard(text);
    return Card(s.kind, s.no, 1);
}

TEST(KlondikeRules, AttachAndFoundationTests) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 1, 0));
    const auto& g = t.game();
    struct Row {
        const char* below;  // "" for an empty pile
        const char* card;
        bool attach;
        bool foundation;
    };
    // Columns build downwards in alternating colours and take a king when empty. Foundations build
    // upwards in one suit from the ace. The last row shows that an ace may still be attached to a
    // red or black two of the other colour.
    const Row rows[] = {
        {"", "KS", true, false},  {"", "QH", false, false}, {"", "AS", false, true},  {"KS", "QH", true, false},
        {"KS", "QC", false, false}, {"KD", "QS", true, false}, {"KD", "JS", false, false}, {"AS", "2S", false, true},
        {"AS", "2H", false, false}, {"3S", "2S", false, false}, {"2H", "AC", true, false},
    };
    for (const Row& r : rows) {
        const Card card = C(r.card);
        const Card below = std::string(r.below).empty() ? Card() : C(r.below);
        // An empty pile is passed as a null pointer; the default card above merely fills the
        // variable.
        const Card* b = std::string(r.below).empty() ? nullptr : &below;
        EXPECT_EQ(g.CheckAttachCard(b, &card), r.attach) << r.below << " <- " << r.card;
        EXPECT_EQ(g.CheckRuleAdd(b, &card), r.foundation) << r.below << " <- " << r.card;
    }
}

// One scored move in a hand-built position.
struct ScoreRow {
    const char* name;
    // Places the cards of one row into an otherwise empty position.
    std::function<void(VariantPosition&)> build;
    std::string from_key;
    int from_index;
    std::string to_key;
    int to_index;
    int gain;
};

TEST(KlondikeScore, OneRowPerKindOfMove) {
    // A card sent from a column to a foundation earns 10, and turning up the card beneath adds 5,
    // hence 15. Moves from the waste earn nothing, and taking a card back from a foundation costs
    // 10.
    const ScoreRow rows[] = {
        {"column to foundation", [](VariantPosition& p) { p.Pile("SlotPlay", 0, {"AD*"}); }, "SlotPlay", 0, "SlotTrash", 0, 10},
        {"opening a card", [](VariantPosition& p) { p.Pile("SlotPlay", 0, {"9C", "AD*"}); }, "SlotPlay", 0, "SlotTrash", 0, 15},
        {"waste to foundation", [](VariantPosition& p) { p.Pile("SlotFree", 0, {"AH*"}); }, "SlotFree", 0, "SlotTrash", 1, 0},
        {"stock to foundation", [](VariantPosition& p) { p.Pile("SlotDeck", 0, {"AH"}); }, "SlotDeck", 0, "SlotTrash", 2, 10},
        {"foundation to column",
         [](VariantPosition& p) { p.Pile("SlotTrash", 0, {"AS*", "2S*", "3S*"}).Pile("SlotPlay", 0, {"4H*"}); }, "SlotTrash",
         0, "SlotPlay", 0, -10},
        // +5 for the move and +5 for turning up the face-down stock card it leaves on top.
        {"stock to column", [](VariantPosition& p) { p.Pile("SlotDeck", 0, {"KD"}); }, "SlotDeck", 0, "SlotPlay", 0, 10},
        {"waste to column", [](VariantPosition& p) { p.Pile("SlotFree", 0, {"KD*"}); }, "SlotFree", 0, "SlotPlay", 0, 0},
    };
    for (const ScoreRow& row : rows) {
        TestContext t;
        VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
        row.build(pos);
        // Follows the row's own cards, so that Rest receives just the cards not yet placed.
        // Stacking them on column 6 leaves the other piles as the row built them.
        pos.Pile("SlotPlay", 6, {"KC*"}).Rest("SlotPlay", 6);
        ASSERT_TRUE(Resume(t, pos.Text())) << row.name;
        // Picks the index of the top card in the source pile: 1 for the column with a card to
        // open, 2 for the foundation of three cards, 0 for the rows with a single card.
        const int card = pos.CardId(row.from_key, row.from_index, 0 + (row.name == std::string("opening a card") ? 1 : 0) +
                                                                    (row.from_key == "SlotTrash" ? 2 : 0));
        const Json a = t.Move(pos.SlotId(row.to_key, row.to_index), pos.SlotId(row.from_key, row.from_index), {card});
        ASSERT_EQ(a["ret"], 0) << row.name;
        EXPECT_EQ(a["ScoreGain"], row.gain) << row.name;
        EXPECT_EQ(a["Score"], row.gain) << row.name;  // from 0, never floored
        EXPECT_EQ(a["MoveCount"], 1) << row.name;
        // One card is reported as opened for the uncovered column card and for the stock card
        // played to a column; the other rows report none.
        EXPECT_EQ(a["OpenCard"].size(), (row.gain == 15 || (row.gain == 10 && row.to_key == "SlotPlay")) ? 1u : 0u) << row.name;
        const Json undo = t.Undo();
        // Undo takes back the exact gain but is itself counted as a move, so the count goes from 1
        // to 2.
        EXPECT_EQ(undo["ScoreGain"], -row.gain) << row.name;
        EXPECT_EQ(undo["Score"], 0) << row.name;
        EXPECT_EQ(undo["MoveCount"], 2) << row.name;
    }
}

struct RunPosition {
    TestContext t;
    VariantPosition pos{GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY};
    // Sets up one legal run move, 8H and 7C onto the 9S, next to a stock, a waste and a column
    // with two spades for the faulty requests.
    RunPosition() {
        pos.Pile("SlotPlay", 0, {"8H*", "7C*"})
            .Pile("SlotPlay", 1, {"9S*"})
            .Pile("SlotPlay", 2, {"2S*", "AS*"})
            .Pile("SlotDeck", 0, {"QD", "KH"})
            .Pile("SlotFree", 0, {"5D*"})
            .Pile("SlotPlay", 6, {"KC*"})
            .Rest("SlotPlay", 6);
        // EXPECT is used because a fatal assertion cannot return from a constructor; a failed load
        // is recorded but does not stop the test.
        EXPECT_TRUE(Resume(t, pos.Text()));
    }
    int Col(int i) const { return pos.SlotId("SlotPlay", i); }
};

TEST(KlondikeRefusal, MalformedRequestsChangeNothing) {
    RunPosition p;
    const int c0 = p.Col(0), c1 = p.Col(1), c2 = p.Col(2);
    const int h8 = p.pos.CardId("SlotPlay", 0, 0), c7 = p.pos.CardId("SlotPlay", 0, 1);
    const int s2 = p.pos.CardId("SlotPlay", 2, 0), as = p.pos.CardId("SlotPlay", 2, 1);
    const int trash = p.pos.SlotId("SlotTrash", 0), stock = p.pos.SlotId("SlotDeck", 0), waste = p.pos.SlotId("SlotFree", 0);
    struct Row {
        const char* name;
        int target;
        int touch;
        std::vector<int> ids;
    };
    // The legal request lists the run from the bottom card up, {h8, c7}. The first rows spoil that
    // list by repeating a card, leaving out the one on top or reversing the order; later ones use
    // wrong piles, or send two cards to a foundation, which takes one at a time.
    const Row rows[] = {
        {"duplicate id", c1, c0, {c7, c7}},
        {"mid-pile id", c1, c0, {h8}},
        {"top-first order", c1, c0, {c7, h8}},
        {"two cards to a foundation", trash, c2, {s2, as}},
        {"no cards", c1, c0, {}},
        {"unknown target", 9999, c0, {h8, c7}},
        {"unknown touch", c1, 9999, {h8, c7}},
        {"touch is target", c0, c0, {c7}},
        {"card of another pile", c1, c2, {c7}},
        {"onto the stock", stock, c2, {as}},
        {"onto the waste", waste, c2, {as}},
        {"wrong colour", c2, p.Col(6), {p.pos.CardId("SlotPlay", 6, 0)}},
    };
    const std::string before = p.t.ctx->Logic().ToInfo();
    for (const Row& r : rows) {
        const Json a = p.t.Move(r.target, r.touch, r.ids);
        EXPECT_EQ(a["ret"], 1) << r.name;
        EXPECT_EQ(a["Command"], 2) << r.name;
        // Compared after each row, so a change is pinned to the request that caused it.
        EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before) << r.name;
    }
    // Tapping the stock is not a draw. It is refused as a tap, Command 3, just like an unknown
    // slot.
    const Json tap = p.t.Touch(stock);
    EXPECT_EQ(tap["ret"], 1);
    EXPECT_EQ(tap["Command"], 3);
    const Json unknown = p.t.Touch(9999);
    EXPECT_EQ(unknown["ret"], 1);
    EXPECT_EQ(unknown["Command"], 3);
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
    // The well-formed run move is accepted.
    EXPECT_EQ(p.t.Move(c1, c0, {h8, c7})["ret"], 0);
}

TEST(KlondikeDraw, ThreeCardCycleAndItsUndo) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_THREE_HARD);
    // Two cards in a three-card game: the draw takes what is there instead of refusing.
    pos.Pile("SlotDeck", 0, {"5C", "9D"}).Pile("SlotPlay", 6, {"KC*"}).Rest("SlotPlay", 6);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const std::string start = t.Snapshot();
    const Json draw = t.Deal();
    ASSERT_EQ(draw["ret"], 0);
    EXPECT_EQ(draw["Reload"], false);
    ASSERT_EQ(draw["DeckCard"].size(), 2u);
    EXPECT_EQ(draw["DeckCard"][0]["Card"]["CardID"], pos.CardId("SlotDeck", 0, 1));  // the top first
    EXPECT_EQ(draw["DeckCard"][0]["Card"]["CardFront"], true);
    EXPECT_EQ(draw["DeckCard"][0]["FreeSlotID"], pos.SlotId("SlotFree", 0));
    EXPECT_EQ(draw["DeckSlotID"], pos.SlotId("SlotDeck", 0));
    EXPECT_EQ(draw["MoveCount"], 1);
    EXPECT_EQ(draw["ScoreGain"], 0);
    // Kept so that the first undo can be checked against the state between the two requests.
    const std::string drawn = t.Snapshot();

    // The stock is now empty, so the same request turns the waste back into the stock and reports
    // Reload in place of drawn cards.
    const Json reload = t.Deal();
    ASSERT_EQ(reload["ret"], 0);
    EXPECT_EQ(reload["Reload"], true);
    EXPECT_EQ(reload["FreeSlotID"], pos.SlotId("SlotFree", 0));
    EXPECT_FALSE(reload.contains("DeckCard"));
    EXPECT_EQ(reload["MoveCount"], 2);
    // The 9D is on top again, face down, so the next round draws the cards in the same order.
    EXPECT_EQ(t.game().Stock()[0].Last()->m_id, pos.CardId("SlotDeck", 0, 1));
    EXPECT_EQ(t.game().Stock()[0].OpenCount(), 0);
    EXPECT_TRUE(t.game().Free()[0].Empty());

    EXPECT_EQ(t.Undo()["ret"], 0);
    EXPECT_EQ(t.Snapshot(), drawn);
    EXPECT_EQ(t.Undo()["ret"], 0);
    EXPECT_EQ(t.Snapshot(), start);
    // Two requests and two undos make four moves. The snapshot still equals the one from the
    // start, so it does not include the move count.
    EXPECT_EQ(t.game().MoveTotal(), 4);
}

TEST(KlondikeDraw, CountByModeAndRequest) {
    struct Row {
        GAME_MODE mode;
        int cnt;
        size_t drawn;
    };
    // A count of 0 leaves the number to the mode, with NONE drawing one. Any other count here
    // overrides the mode: 1 in a three-card game, 5 in a one-card game.
    for (const Row& r : {Row{GAME_MODE::KLONDIKE_ONE_EASY, 0, 1}, Row{GAME_MODE::KLONDIKE_TWO_NORMAL, 0, 2},
                         Row{GAME_MODE::KLONDIKE_THREE_HARD, 0, 3}, Row{GAME_MODE::KLONDIKE_THREE_HARD, 1, 1},
                         Row{GAME_MODE::NONE, 0, 1}, Row{GAME_MODE::KLONDIKE_ONE_EASY, 5, 5}}) {
        TestContext t;
        ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, r.mode, 1, 12345, 0));
        Json out;
        t.front().RequestDeckOpen([&](const Json& j) { out = j; }, r.cnt);
        EXPECT_EQ(out["DeckCard"].size(), r.drawn) << static_cast<int>(r.mode) << "/" << r.cnt;
    }
}

TEST(KlondikeDraw, BothPilesEmptyRefuses) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    // Every card lies in column 0, so there is nothing to draw and nothing to turn over.
    pos.Pile("SlotPlay", 0, {"2S*"}).Rest("SlotPlay", 0);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const std::string before = t.Snapshot();
    const Json a = t.Deal();
    EXPECT_EQ(a["ret"], 1);
    EXPECT_EQ(a["Command"], 1);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(KlondikeTouch, FoundationFirstAndNoWholeColumnIntoAnEmptyOne) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    pos.Pile("SlotTrash", 0, {"AH*"})
        .Pile("SlotPlay", 0, {"2H*"})
        .Pile("SlotPlay", 1, {"3S*"})
        .Pile("SlotPlay", 2, {"KS*"})
        .Pile("SlotPlay", 4, {"QD*"})
        .Pile("SlotPlay", 6, {"7C*"})
        .Rest("SlotPlay", 6);
    ASSERT_TRUE(Resume(t, pos.Text()));
    // The 2H could also go onto the 3S in column 1, so the result shows that the foundation is
    // tried first.
    const Json a = t.Touch(pos.SlotId("SlotPlay", 0));
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["Command"], 2);
    EXPECT_EQ(a["MoveCard"][0]["TargetSlotID"], pos.SlotId("SlotTrash", 0));
    EXPECT_EQ(t.front().UndoCount(), 1);  // a tap that moves is stored

    // KS alone in its column: columns 0 and 3 are empty, yet it is never moved there.
    const std::string before = t.Snapshot();
    const Json k = t.Touch(pos.SlotId("SlotPlay", 2));
    // A tap on a pile that has no move answers 2, unlike the 1 given for the stock or an unknown
    // slot.
    EXPECT_EQ(k["ret"], 2);
    EXPECT_EQ(k["Command"], 3);
    EXPECT_EQ(t.Snapshot(), before);
    // QD goes onto KS.
    const Json q = t.Touch(pos.SlotId("SlotPlay", 4));
    ASSERT_EQ(q["ret"], 0);
    EXPECT_EQ(q["MoveCard"][0]["TargetSlotID"], pos.SlotId("SlotPlay", 2));
}

TEST(KlondikeAuto, StuckWithBothPilesEmpty) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    pos.Pile("SlotPlay", 0, {"2S*"}).Pile("SlotPlay", 1, {"2C*"}).Pile("SlotPlay", 2, {"2H*"}).Pile("SlotPlay", 3, {"2D*"});
    pos.Rest("SlotPlay", 0);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const std::string before = t.Snapshot();
    const Json a = t.AI();
    // The value 10 means the automatic player is stuck: it has no useful move and no card left to
    // draw or turn over.
    EXPECT_EQ(a["ret"], 10);
    EXPECT_EQ(a["Command"], 2);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(KlondikeAuto, FortiethStepWithoutAMoveStopsEvenWithAMovePresent) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    pos.Pile("SlotPlay", 0, {"2S*"}).Pile("SlotPlay", 1, {"2C*"}).Pile("SlotPlay", 2, {"2H*"}).Pile("SlotPlay", 3, {"2D*"});
    // 40 stock cards: 39 that play nowhere and, drawn 39th, the Ace of hearts.
    std::vector<std::string> stock = {"QS"};
    stock.push_back("AH");
    // Four suits of ten ranks give 40 cards. Leaving out the QS, already at the bottom, and the 3H
    // makes 38, which with the first two is 40 again. The AH is second from the bottom, so it
    // comes up on draw 39.
    for (const char suit : {'S', 'C', 'D', 'H'}) {
        for (const char rank : std::string("3456789TJQ")) {
            std::string card{rank, suit};
            if (card == "QS" || card == "3H") continue;
            stock.push_back(card);
        }
    }
    ASSERT_EQ(stock.size(), 40u);
    pos.Pile("SlotDeck", 0, stock).Rest("SlotPlay", 0);
    ASSERT_TRUE(Resume(t, pos.Text()));
    // Each step is a draw, Command 1, because no card on show can be played until the ace appears.
    for (int step = 1; step <= 39; ++step) {
        const Json a = t.AI();
        ASSERT_EQ(a["ret"], 0) << step;
        ASSERT_EQ(a["Command"], 1) << step;
    }
    EXPECT_EQ(t.game().Free()[0].Last()->m_card_no, 1);
    // The ace on the waste could go to a foundation now, yet the 40th step in a row without a move
    // ends the game first.
    const Json last = t.AI();
    EXPECT_EQ(last["ret"], 10);

    TestContext fresh;  // the same position with a fresh count makes the move
    // The count of idle steps is not part of the saved text, so the loaded game starts counting
    // afresh.
    ASSERT_TRUE(Resume(fresh, t.ctx->Logic().ToInfo()));
    const Json move = fresh.AI();
    EXPECT_EQ(move["ret"], 0);
    EXPECT_EQ(move["Command"], 2);
}

TEST(KlondikeAuto, PlaysAWholeGameWithinItsRules) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY, 1, 12345, 0));
    int steps = 0;
    for (; steps < 600; ++steps) {
        const Json a = t.AI();
        ASSERT_TRUE(a.contains("ret"));
        // Reading an absent key from a const object is undefined in the library, so contains is
        // asked before GameClear is opened. The loop ends on a win or when the player is stuck.
        if (a["ret"] == 10 || (a.contains("GameClear") && a["GameClear"].contains("Success"))) break;
        ASSERT_EQ(a["ret"], 0);
        // Checked after each step, so a card lost or doubled by a move shows at once.
        ASSERT_EQ(CardsInPlay(t.game()), 52);
    }
    // Reaching 600 would mean the player went round in circles without winning or giving up.
    EXPECT_LT(steps, 600);
}

TEST(KlondikeClear, EmptyStockWasteAndColumnsWin) {
    TestContext t;
    VariantPosition pos(GAME_KIND::KLONDIKE, GAME_MODE::KLONDIKE_ONE_EASY);
    std::vector<std::string> spades, hearts, diamonds;
    for (const char r : std::string("A23456789TJQK")) {
        spades.push_back(std::string{r, 'S'} + "*");
        hearts.push_back(std::string{r, 'H'} + "*");
        diamonds.push_back(std::string{r, 'D'} + "*");
    }
    std::vector<std::string> clubs;
    // Clubs stop at the queen. With three full suits and the KC in a column that makes 39 + 12 + 1
    // = 52 cards, so no Rest is needed.
    for (const char r : std::string("A23456789TJQ")) clubs.push_back(std::string{r, 'C'} + "*");
    pos.Pile("SlotTrash", 0, spades).Pile("SlotTrash", 1, hearts).Pile("SlotTrash", 2, diamonds).Pile("SlotTrash", 3, clubs);
    pos.Pile("SlotPlay", 3, {"KC*"});
    ASSERT_TRUE(Resume(t, pos.Text()));
    // Moving the king up empties the last column while stock and waste are already empty, which
    // completes the win.
    const Json a = t.Touch(pos.SlotId("SlotPlay", 3));
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["GameClear"]["Success"], 1);
}

}  // namespace
}  // namespace PJ::Test
