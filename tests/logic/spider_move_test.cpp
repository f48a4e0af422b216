/*
 * Drives Spider moves, stock deals and undo through the engine and checks the JSON answers and the
 * cards behind them. Except for the seeded deal, each test writes a position, resumes it in a
 * TestContext and names cards by the builder's ids. Slot ids run on across the groups: columns 1
 * to 10, stock piles 11 to 15, foundations 16 to 23, while Play() and Trash() are indexed from 0.
 * Move takes the target slot first, then the touched one.
 */
#include <gtest/gtest.h>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

// col0: 9H(face down) 5S 4S 3S; col1: 6D; col2 empty; col3: 4H; foundation 0: spades A..K.
class MovePosition : public ::testing::Test {
protected:
    void SetUp() override {
        b.Column(0, {"9H", "5S*", "4S*", "3S*"}).Column(1, {"6D*"}).Column(2, {}).Column(3, {"4H*"});
        b.Foundation(0, CARD_KIND::SPADE).Stock(5);
        ASSERT_TRUE(Resume(t, b.Text()));
        // Spider uses two decks, so suit and rank can match two cards. Moves therefore name ids,
        // looked up here by column and position from the bottom.
        c9H = b.CardId(0, 0);
        c5S = b.CardId(0, 1);
        c4S = b.CardId(0, 2);
        c3S = b.CardId(0, 3);
        c6D = b.CardId(1, 0);
    }
    PositionBuilder b{GAME_MODE::SPIDER_FOUR_HARD};
    TestContext t;
    int c9H = 0, c5S = 0, c4S = 0, c3S = 0, c6D = 0;
};

TEST_F(MovePosition, RefusalsChangeNothing) {
    // One accepted step first, so UndoCount is not trivially 0.
    ASSERT_EQ(t.Move(4, 1, {c3S})["ret"], 0);
    // By now 4S is the top of column 0 and 3S lies on 4H. The cases below rely on this layout.
    const std::string before = t.Snapshot();
    struct Case {
        const char* name;
        int target, touch;
        std::vector<int> ids;
    };
    // Slot 3 is the empty column, which takes any rank, and the King is the last card of its
    // foundation. That leaves the source slot as the reason to refuse it.
    const int kingOnFoundation = t.game().Trash()[0].Last()->m_id;
    const Case cases[] = {
        {"unknown touch", 3, 999, {c4S}},
        {"unknown target", 999, 1, {c4S}},
        {"empty list", 3, 1, {}},
        {"duplicate id", 3, 1, {c4S, c4S}},
        {"mid-pile id", 3, 1, {c5S}},
        {"top first", 3, 1, {c4S, c5S}},
        {"touch is target", 1, 1, {c4S}},
        {"target a foundation", 17, 1, {c4S}},
        {"target a stock pile", 11, 1, {c4S}},
        {"source a foundation", 3, 16, {kingOnFoundation}},
        {"wrong rank", 2, 1, {c4S}},
        {"id of another pile", 3, 1, {c6D}},
    };
    for (const Case& c : cases) {
        const Json answer = t.Move(c.target, c.touch, c.ids);
        // The whole object is compared, so a refusal must carry just these three keys.
        EXPECT_EQ(answer, (Json{{"ret", 1}, {"Command", 2}, {"UndoCount", 1}})) << c.name;
        EXPECT_EQ(t.Snapshot(), before) << c.name;
        EXPECT_EQ(t.front().UndoCount(), 1) << c.name;
    }
}

TEST_F(MovePosition, RunOntoEmptyColumnOpensTheCardBelow) {
    const Json a = t.Move(3, 1, {c5S, c4S, c3S});
    EXPECT_EQ(a["ret"], 0);
    EXPECT_EQ(a["Command"], 2);
    ASSERT_EQ(a["MoveCard"].size(), 1u);
    EXPECT_EQ(a["MoveCard"][0]["TargetSlotID"], 3);
    EXPECT_EQ(a["MoveCard"][0]["TouchSlotID"], 1);
    EXPECT_EQ(a["MoveCard"][0]["Cards"][0]["CardID"], c5S);
    EXPECT_EQ(a["MoveCard"][0]["Cards"][2]["CardID"], c3S);
    ASSERT_EQ(a["OpenCard"].size(), 1u);
    EXPECT_EQ(a["OpenCard"][0]["PlaySlotID"], 1);
    EXPECT_EQ(a["OpenCard"][0]["Card"], (Json{{"CardID", c9H}, {"CardKind", 4}, {"CardNo", 9}, {"CardFront", true}}));
    EXPECT_EQ(a["MadeCard"], Json::array());
    EXPECT_EQ(a["GameClear"], Json::object());
    EXPECT_EQ(a["MoveCount"], 1);
    EXPECT_EQ(a["Score"], 499);
    EXPECT_EQ(a["ScoreGain"], -1);
    // An accepted answer gives the undo count without its own step: 0 here, though the front's
    // UndoCount() is 1 after a first step.
    EXPECT_EQ(a["UndoCount"], 0);
}

TEST_F(MovePosition, AnySuitOneRankLowerAndNoRunCheck) {
    // 3S onto 4H: another suit is fine. The engine leaves run legality to the rule layer.
    EXPECT_EQ(t.Move(4, 1, {c3S})["ret"], 0);
    // 3S had to leave first: a list that stops short of the top card is refused.
    EXPECT_EQ(t.Move(2, 1, {c5S, c4S})["ret"], 0);  // 5S onto 6D
    EXPECT_EQ(t.game().Play()[1].Count(), 3);
}

// col0: 9D(face down) KS..2S, col1: AS.
TEST(SpiderRuns, CompletingARunMovesItToTheFirstEmptyFoundation) {
    PositionBuilder b(GAME_MODE::SPIDER_FOUR_HARD);
    b.Column(0, {"9D", "KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"});
    b.Column(1, {"AS*"}).Foundation(0, CARD_KIND::HEART).Stock(5);
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    const std::string before = t.Snapshot();
    // The Ace ends the run in column 0. Foundation 0 is taken, so the run goes to index 1, slot 16
    // + 1 = 17, and 9D beneath it turns up in the same step.
    const Json a = t.Move(1, 2, {b.CardId(1, 0)});
    EXPECT_EQ(a["ret"], 0);
    ASSERT_EQ(a["MadeCard"].size(), 1u);
    const Json& made = a["MadeCard"][0];
    EXPECT_EQ(made["PlaySlotID"], 1);
    EXPECT_EQ(made["TrashSlotID"], 17);
    ASSERT_EQ(made["TrashCard"].size(), 13u);
    EXPECT_EQ(made["TrashCard"][0]["Order"], 0);
    EXPECT_EQ(made["TrashCard"][0]["CardNo"], 1);
    EXPECT_EQ(made["TrashCard"][12]["Order"], 12);
    EXPECT_EQ(made["TrashCard"][12]["CardNo"], 13);
    // The step costs 1 and the run earns 100: 500 - 1 + 100 = 599.
    EXPECT_EQ(a["ScoreGain"], 99);
    EXPECT_EQ(a["Score"], 599);
    ASSERT_EQ(a["OpenCard"].size(), 1u);
    EXPECT_EQ(a["OpenCard"][0]["Card"]["CardID"], b.CardId(0, 0));
    EXPECT_EQ(t.game().Trash()[1].First()->m_card_no, 1);
    EXPECT_EQ(t.game().Trash()[1].Last()->m_card_no, 13);
    // Undo puts the run back, Ace on top, and the Ace back on column 1.
    const Json u = t.Undo();
    EXPECT_EQ(u["ret"], 0);
    EXPECT_EQ(u["ScoreGain"], -99);
    EXPECT_EQ(u["Score"], 500);
    EXPECT_EQ(t.Snapshot(), before);
}

TEST(SpiderRuns, EighthRunClearsTheGame) {
    PositionBuilder b(GAME_MODE::SPIDER_ONE_EASY);
    // Seven foundations hold 91 cards and the columns the last 13, so the final run empties the
    // table and lands in slot 16 + 7 = 23.
    for (int i = 0; i < 7; ++i) b.Foundation(i, CARD_KIND::SPADE);
    b.Column(0, {"KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"}).Column(1, {"AS*"});
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    const Json a = t.Move(1, 2, {b.CardId(1, 0)});
    EXPECT_EQ(a["GameClear"], (Json{{"Success", 1}}));
    EXPECT_EQ(a["MadeCard"][0]["TrashSlotID"], 23);
    EXPECT_EQ(t.game().Play().CardCount(), 0);
}

TEST(SpiderScore, FloorAtZeroAdjustsTheGain) {
    PositionBuilder b(GAME_MODE::SPIDER_ONE_EASY);
    b.Column(0, {"KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"});
    b.Column(1, {"AS*"}).Column(2, {"9S*"}).Column(3, {"TS*"}).Score(0).Stock(5);
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    // At score 0 the cost of 1 cannot be taken, so the gain is reported as 0, not -1, and undoing
    // the step ends at 0 rather than 1.
    Json a = t.Move(4, 3, {b.CardId(2, 0)});
    EXPECT_EQ(a["Score"], 0);
    EXPECT_EQ(a["ScoreGain"], 0);
    EXPECT_EQ(t.Undo()["Score"], 0);
    a = t.Move(1, 2, {b.CardId(1, 0)});
    // Cost and bonus are summed before the floor applies: 0 - 1 + 100 = 99. Flooring the cost by
    // itself first would give 100.
    EXPECT_EQ(a["Score"], 99);
    EXPECT_EQ(a["ScoreGain"], 99);
}

TEST(SpiderDealFromStock, GoldenOfSeed12345) {
    TestContext t;
    // The fourth argument is the seed. The ids below pin the path from seed to dealt cards, so a
    // change to the shuffle, the id numbering or the dealing order fails here.
    t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0);
    const Json a = t.Deal();
    EXPECT_EQ(a["ret"], 0);
    EXPECT_EQ(a["Command"], 1);
    EXPECT_EQ(a["DeckSlotID"], 15);
    const int ids[] = {36, 84, 108, 33, 34, 77, 119, 26, 118, 93};
    ASSERT_EQ(a["DeckCard"].size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a["DeckCard"][i]["Card"]["CardID"], ids[i]);
        EXPECT_EQ(a["DeckCard"][i]["Card"]["CardFront"], true);
        EXPECT_EQ(a["DeckCard"][i]["PlaySlotID"], i + 1);
    }
    EXPECT_EQ(a["OpenCard"], Json::array());
    EXPECT_EQ(a["MoveCount"], 1);
    EXPECT_EQ(a["Score"], 499);
    EXPECT_EQ(a["ScoreGain"], -1);
    EXPECT_EQ(a["UndoCount"], 0);
    // Piles 4 down to 0, then the stock is empty.
    EXPECT_EQ(t.Deal()["DeckSlotID"], 14);
    EXPECT_EQ(t.Deal()["DeckSlotID"], 13);
    EXPECT_EQ(t.Deal()["DeckSlotID"], 12);
    EXPECT_EQ(t.Deal()["DeckSlotID"], 11);
    EXPECT_EQ(t.Deal(), (Json{{"ret", 1}, {"Command", 1}, {"UndoCount", 5}}));
}

TEST(SpiderDealFromStock, EmptyColumnIsDealtAndTwoRunsScoreOnce) {
    // Columns 0 and 1 hold K..2 of spades; the stock's two top cards are Aces.
    PositionBuilder b(GAME_MODE::SPIDER_ONE_EASY);
    const std::vector<std::string> run = {"KS*", "QS*", "JS*", "TS*", "9S*", "8S*", "7S*", "6S*", "5S*", "4S*", "3S*", "2S*"};
    b.Column(0, run).Column(1, run).Column(2, {});
    // Dealing starts at the end of this list: the two Aces finish columns 0 and 1, and the 6S
    // before them goes to the empty column 2.
    b.StockCards(0, {"5S", "5S", "5S", "5S", "6S", "6S", "6S", "6S", "AS", "AS"}).Stock(1);
    TestContext t;
    ASSERT_TRUE(Resume(t, b.Text()));
    const std::string before = t.Snapshot();
    const Json a = t.Deal();
    EXPECT_EQ(a["ret"], 0);
    EXPECT_EQ(a["MadeCard"].size(), 2u);
    // The run bonus counts once per step: -1 + 100 = 99, not 199.
    EXPECT_EQ(a["ScoreGain"], 99);
    EXPECT_EQ(a["DeckCard"][2]["PlaySlotID"], 3);
    EXPECT_EQ(t.game().Play()[2].Count(), 1);
    EXPECT_EQ(t.Undo()["ret"], 0);
    EXPECT_EQ(t.Snapshot(), before);
}

}  // namespace
}  // namespace PJ::Test
