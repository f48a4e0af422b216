/*
 * Checks the Blitz variant, where single cards go from seven columns to three foundations and the
 * stock feeds those foundations. Fixed seeds pin the deal, while most rule tests share one built
 * position and send it moves, taps, deals and undos through the front object. Refused requests are
 * compared with the state text saved before them, so an error code alone is not enough. The last
 * test calls the seed collector directly.
 */
#include <gtest/gtest.h>

#include "logic/game_blitz.h"
#include "variant_fixture.h"

namespace PJ::Test {
namespace {

using Card = Data::DataCard;

// Takes the last card's suit and rank characters, as in "DJ". The pile must not be empty: on empty
// text size() - 2 wraps and substr throws.
std::string Top(const Logic::SlotInfo& pile) {
    const std::string text = CardsText(pile);
    return text.substr(text.size() - 2);
}

TEST(BlitzDeal, GoldenOfSeed12345) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::BLITZ, GAME_MODE::NONE, 1, 12345, 0));
    const auto& g = t.game();
    // The columns add up to 71 cards, which with the 33 in the stock makes the 104 checked below.
    // Foundations start empty.
    const int sizes[] = {7, 14, 14, 9, 5, 12, 10};
    const char* tops[] = {"C6", "S8", "H6", "H2", "D6", "H3", "DJ"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.Play()[i].Count(), sizes[i]) << i;
        EXPECT_EQ(Top(g.Play()[i]), tops[i]) << i;
        EXPECT_EQ(g.Play()[i].OpenCount(), 1) << i;
        // Ids run on across the groups: columns 1 to 7, stock 8, foundations 9 to 11.
        EXPECT_EQ(g.Play()[i].ID(), 1 + i);
    }
    EXPECT_EQ(g.Stock()[0].Count(), 33);
    EXPECT_EQ(g.Stock()[0].ID(), 8);
    EXPECT_EQ(Top(g.Stock()[0]), "CA");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.Trash()[i].ID(), 9 + i);
    EXPECT_EQ(CardsInPlay(g), 104);
    const Json layout = t.Layout();
    EXPECT_FALSE(layout.contains("SlotFree"));
    EXPECT_EQ(layout["Score"], 0);

    TestContext negative;
    // A negative seed must deal the same columns as its positive counterpart.
    ASSERT_TRUE(negative.front().Init(GAME_KIND::BLITZ, GAME_MODE::NONE, 1, -12345, 0));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CardsText(negative.game().Play()[i]), CardsText(g.Play()[i]));
}

TEST(BlitzDeal, StartTotalByModeAndANewDealResetsIt) {
    struct Row {
        GAME_MODE mode;
        int total;
    };
    for (const Row& r : {Row{GAME_MODE::NONE, 0}, Row{GAME_MODE::KLONDIKE_ONE_EASY, 0}, Row{GAME_MODE::KLONDIKE_TWO_NORMAL, 100},
                         Row{GAME_MODE::KLONDIKE_THREE_HARD, 200}}) {
        TestContext t;
        ASSERT_TRUE(t.front().Init(GAME_KIND::BLITZ, r.mode, 1, 3, 0));
        EXPECT_EQ(t.game().ScoreTotal(), r.total);
        t.Deal();
        // These taps only try to disturb the totals before the new deal; their answers are not
        // checked, as some may be refused.
        for (int c = 0; c < 7; ++c) t.Touch(t.game().Play()[c].ID());
        t.front().ReInit(3);
        EXPECT_EQ(t.game().ScoreTotal(), r.total);
        EXPECT_EQ(t.game().MoveTotal(), 0);
    }
}

TEST(BlitzRules, FoundationTakesOneApartAndKingAceAdjoin) {
    TestContext t;
    ASSERT_TRUE(t.front().Init(GAME_KIND::BLITZ, GAME_MODE::NONE, 1, 3, 0));
    const auto& g = t.game();
    struct Row {
        int below;  // 0 for an empty foundation
        int card;
        bool ok;
    };
    // Distance 1 counts in both directions and wraps between 13 and 1, but 2 and 13 do not adjoin.
    // An empty foundation refuses whatever it is offered.
    for (const Row& r : {Row{13, 1, true}, Row{1, 13, true}, Row{6, 7, true}, Row{8, 7, true}, Row{9, 7, false}, Row{7, 7, false},
                         Row{0, 1, false}, Row{0, 7, false}, Row{2, 13, false}}) {
        const Card below(CARD_KIND::SPADE, r.below, 1);
        const Card card(CARD_KIND::HEART, r.card, 2);
        EXPECT_EQ(g.CheckRuleAdd(r.below == 0 ? nullptr : &below, &card), r.ok) << r.below << " <- " << r.card;
    }
    // 4 below 5 in one suit would be a run elsewhere; here cards neither attach nor link, so
    // columns build nothing.
    const Card a(CARD_KIND::SPADE, 5, 1), b(CARD_KIND::SPADE, 4, 2);
    EXPECT_FALSE(g.CheckAttachCard(&a, &b));
    EXPECT_FALSE(g.CheckLinkCard(&a, &b));
}

// Shared position with foundation tops 6S, KD and 9C. Within a pile the last card listed is the
// top one, so 7H covers a face-down 3C and QH leaves the stock before 2S. Columns 3 to 5 stay
// empty.
struct BlitzPosition {
    TestContext t;
    VariantPosition pos{GAME_KIND::BLITZ, GAME_MODE::NONE};
    BlitzPosition() {
        pos.Pile("SlotTrash", 0, {"6S*"}).Pile("SlotTrash", 1, {"KD*"}).Pile("SlotTrash", 2, {"9C*"});
        pos.Pile("SlotPlay", 0, {"3C", "7H*"}).Pile("SlotPlay", 1, {"AH*"}).Pile("SlotPlay", 2, {"4D*", "5D*"});
        pos.Pile("SlotDeck", 0, {"2S", "QH"}).Pile("SlotPlay", 6, {"JC*"}).Rest("SlotPlay", 6);
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(Resume(t, pos.Text()));
    }
    int Col(int i) const { return pos.SlotId("SlotPlay", i); }
    int Found(int i) const { return pos.SlotId("SlotTrash", i); }
};

TEST(BlitzMove, ScoresTenAndFiveForTheExposedCard) {
    BlitzPosition p;
    // 7H goes onto 6S for 10 points and turns up 3C for 5 more, giving 15.
    const Json a = p.t.Move(p.Found(0), p.Col(0), {p.pos.CardId("SlotPlay", 0, 1)});
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["ScoreGain"], 15);
    EXPECT_EQ(a["Score"], 15);
    EXPECT_EQ(a["OpenCard"].size(), 1u);
    const Json ace = p.t.Touch(p.Col(1));  // AH onto KD, nothing exposed
    ASSERT_EQ(ace["ret"], 0);
    EXPECT_EQ(ace["MoveCard"][0]["TargetSlotID"], p.Found(1));
    EXPECT_EQ(ace["ScoreGain"], 10);
    EXPECT_EQ(ace["MoveCount"], 2);
    // An empty object means the game goes on.
    EXPECT_EQ(ace["GameClear"], Json::object());
}

TEST(BlitzMove, RefusalsChangeNothing) {
    BlitzPosition p;
    struct Row {
        const char* name;
        int target;
        int touch;
        std::vector<int> ids;
    };
    // 5D alone would fit on 6S, so the two-card and duplicate rows fail because of their id lists,
    // not because of rank. Likewise QH fits on KD and is refused only for coming from the stock.
    const int five = p.pos.CardId("SlotPlay", 2, 1), four = p.pos.CardId("SlotPlay", 2, 0);
    const Row rows[] = {
        {"two cards to a foundation", p.Found(0), p.Col(2), {four, five}},
        {"column to column", p.Col(1), p.Col(0), {p.pos.CardId("SlotPlay", 0, 1)}},
        {"foundation to foundation", p.Found(2), p.Found(0), {p.pos.CardId("SlotTrash", 0, 0)}},
        {"not one apart", p.Found(2), p.Col(2), {five}},
        {"from the stock", p.Found(1), p.pos.SlotId("SlotDeck", 0), {p.pos.CardId("SlotDeck", 0, 1)}},
        {"duplicate id", p.Found(0), p.Col(2), {five, five}},
    };
    // One snapshot serves every row, since no refusal may change the state the next one starts
    // from.
    const std::string before = p.t.ctx->Logic().ToInfo();
    for (const Row& r : rows) {
        const Json a = p.t.Move(r.target, r.touch, r.ids);
        EXPECT_EQ(a["ret"], 1) << r.name;
        EXPECT_EQ(a["Command"], 2) << r.name;
        EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before) << r.name;
    }
    // Stock, foundation, empty column and unknown id all count as nothing to tap, code 1; a real
    // card without a target gives 2 below.
    for (int touch : {p.pos.SlotId("SlotDeck", 0), p.Found(0), p.Col(4), 9999}) {
        const Json a = p.t.Touch(touch);
        EXPECT_EQ(a["ret"], 1) << touch;
        EXPECT_EQ(a["Command"], 3) << touch;
    }
    const Json none = p.t.Touch(p.Col(6));  // JC: no foundation top is a ten or a queen
    EXPECT_EQ(none["ret"], 2);
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
}

TEST(BlitzDeck, DealsOneCardPerFoundationWithoutCountingAMove) {
    BlitzPosition p;
    const Json a = p.t.Deal();
    ASSERT_EQ(a["ret"], 0);
    ASSERT_EQ(a["DeckCard"].size(), 2u);  // two cards left feed the first two foundations
    EXPECT_EQ(a["DeckCard"][0]["TrashSlotID"], p.Found(0));
    // QH, number 12, is the stock's top card and goes to the first foundation; 2S follows to the
    // second.
    EXPECT_EQ(a["DeckCard"][0]["Card"]["CardNo"], 12);
    EXPECT_EQ(a["DeckCard"][1]["TrashSlotID"], p.Found(1));
    EXPECT_EQ(a["DeckCard"][1]["Card"]["CardFront"], true);
    EXPECT_EQ(a["MoveCount"], 0);
    EXPECT_EQ(a["ScoreGain"], 0);
    EXPECT_EQ(a["DeckSlotID"], p.pos.SlotId("SlotDeck", 0));
    // The stock is now empty, so another deal is refused.
    EXPECT_EQ(p.t.Deal()["ret"], 1);

    TestContext fresh;
    ASSERT_TRUE(fresh.front().Init(GAME_KIND::BLITZ, GAME_MODE::NONE, 1, 12345, 0));
    EXPECT_EQ(fresh.Deal()["DeckCard"].size(), 3u);
    // A full deal takes three cards, 33 down to 30.
    EXPECT_EQ(fresh.game().Stock()[0].Count(), 30);
}

TEST(BlitzUndo, RefusedAndTheStepStays) {
    BlitzPosition p;
    ASSERT_EQ(p.t.Move(p.Found(0), p.Col(0), {p.pos.CardId("SlotPlay", 0, 1)})["ret"], 0);
    const std::string before = p.t.ctx->Logic().ToInfo();
    const Json undo = p.t.Undo();
    EXPECT_EQ(undo["ret"], 1);
    EXPECT_EQ(undo["Command"], 4);
    // The move stays recorded: the refusal reports the count of 1 and does not consume the step.
    EXPECT_EQ(undo["UndoCount"], 1);
    EXPECT_EQ(p.t.front().UndoCount(), 1);
    EXPECT_EQ(p.t.ctx->Logic().ToInfo(), before);
}

TEST(BlitzClear, EmptyColumnsWin) {
    TestContext t;
    VariantPosition pos(GAME_KIND::BLITZ, GAME_MODE::NONE);
    // The remaining cards go to the stock, so the win after 4S leaves shows that only the columns
    // have to be empty.
    pos.Pile("SlotTrash", 0, {"5S*"}).Pile("SlotPlay", 3, {"4S*"}).Rest("SlotDeck", 0);
    ASSERT_TRUE(Resume(t, pos.Text()));
    const Json a = t.Touch(pos.SlotId("SlotPlay", 3));
    ASSERT_EQ(a["ret"], 0);
    EXPECT_EQ(a["GameClear"]["Success"], 1);
}

TEST(BlitzCollector, FillsThePlainListOfModesOneToThree) {
    for (int mode : {1, 2, 3}) {
        TestContext t;
        ASSERT_TRUE(t.front().InitSim(GAME_KIND::BLITZ, static_cast<GAME_MODE>(mode), 1));
        Data::DataStageInfo info;
        ASSERT_TRUE(static_cast<Logic::GameBlitz&>(t.game()).Play(2, 0, 0, info, nullptr));
        // Asking for 2 must store two seeds under the mode's own number.
        EXPECT_EQ(info.seed(mode).size(), 2u);
    }
    TestContext t;
    ASSERT_TRUE(t.front().InitSim(GAME_KIND::BLITZ, GAME_MODE::KLONDIKE_ONE_EASY, 1));
    Data::DataStageInfo info;
    // For this mode the collector must answer false instead of filling a list.
    EXPECT_FALSE(static_cast<Logic::GameBlitz&>(t.game()).Play(2, 0, 0, info, nullptr));
}

}  // namespace
}  // namespace PJ::Test
