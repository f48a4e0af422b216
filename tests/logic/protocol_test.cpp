/*
 * Pins the exact JSON answers of the engine's requests and the rules of its undo history. The
 * fixture deals one fixed layout, and the tests send moves, deals, auto-player steps and undos
 * through the context, then compare answers, stored step texts and saved game text. An accepted
 * step is stored as the text of its own answer, which undo later hands back. Further tests cover
 * callbacks that read or replace the game while a request is being answered, and the reset of the
 * default context.
 */
#include <gtest/gtest.h>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

// The slot and card ids written out in the tests belong to this seed and mode and to the first
// deal of a new context; changing one of them invalidates the literals.
class Seed12345 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0)); }
    TestContext t;
};

TEST_F(Seed12345, MoveAndUndoGoldens) {
    // Takes the 9 with id 97 from column 1 to column 8, which uncovers card 58 and turns it face
    // up.
    const Json move = t.Move(8, 1, {97});
    EXPECT_EQ(move["ret"], 0);
    EXPECT_EQ(move["Command"], 2);
    EXPECT_EQ(move["MoveCard"], Json::parse(R"([{"TargetSlotID":8,"TouchSlotID":1,
        "Cards":[{"CardID":97,"CardKind":2,"CardNo":9,"CardFront":true}]}])"));
    EXPECT_EQ(move["OpenCard"], Json::parse(R"([{"PlaySlotID":1,"Card":{"CardID":58,"CardKind":4,"CardNo":9,"CardFront":true}}])"));
    EXPECT_EQ(move["MadeCard"], Json::array());
    EXPECT_EQ(move["GameClear"], Json::object());
    EXPECT_EQ(move["MoveCount"], 1);
    EXPECT_EQ(move["Score"], 499);
    EXPECT_EQ(move["ScoreGain"], -1);
    // The answer gives the history size before the step was stored, so it says 0 while UndoCount()
    // below is already 1.
    EXPECT_EQ(move["UndoCount"], 0);
    ASSERT_EQ(t.front().UndoCount(), 1);
    const std::string stored = *t.front().Last();
    EXPECT_EQ(stored, move.dump());

    const Json undo = t.Undo();
    // An undo gives the point back but still counts as a move: Score returns from 499 to 500,
    // while MoveCount goes on from 1 to 2.
    EXPECT_EQ(undo, (Json{{"ret", 0}, {"Command", 4}, {"MoveCount", 2}, {"Score", 500}, {"ScoreGain", 1},
                          {"Json", stored}, {"UndoCount", 0}}));
    EXPECT_EQ(t.front().UndoCount(), 0);
    EXPECT_EQ(t.Undo(), (Json{{"ret", 1}}));
}

TEST_F(Seed12345, UndoOfEveryStepKindRestoresTheStateText) {
    const std::string dealt = t.Snapshot();
    // Holds the state before each of the four steps. The state after the auto-player step is not
    // recorded, since no undo leads back to it.
    std::vector<std::string> states = {dealt};
    ASSERT_EQ(t.Move(8, 1, {97})["ret"], 0);
    states.push_back(t.Snapshot());
    ASSERT_EQ(t.Touch(7)["ret"], 0);
    states.push_back(t.Snapshot());
    ASSERT_EQ(t.Deal()["ret"], 0);
    states.push_back(t.Snapshot());
    ASSERT_EQ(t.AI()["ret"], 0);
    // Starts at i = 3, where undoing the auto-player step must give the state after the deal, and
    // ends at i = 0 with the fresh deal.
    for (int i = static_cast<int>(states.size()) - 1; i >= 0; --i) {
        ASSERT_EQ(t.Undo()["ret"], 0);
        EXPECT_EQ(t.Snapshot(), states[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(t.Undo(), (Json{{"ret", 1}}));
    EXPECT_EQ(t.Layout()["Score"], 500);
}

TEST_F(Seed12345, HistoryRules) {
    // A refused step is not stored but reports the current size.
    EXPECT_EQ(t.Move(2, 1, {97}), (Json{{"ret", 1}, {"Command", 2}, {"UndoCount", 0}}));
    EXPECT_EQ(t.front().UndoCount(), 0);
    // Move, undo, move: both stored texts carry UndoCount 0.
    EXPECT_EQ(t.Move(8, 1, {97})["UndoCount"], 0);
    t.Undo();
    EXPECT_EQ(t.Move(8, 1, {97})["UndoCount"], 0);
    EXPECT_EQ(Json::parse(*t.front().Last())["UndoCount"], 0);
    // The move already stored is counted, the deal itself is not.
    EXPECT_EQ(t.Deal()["UndoCount"], 1);
    EXPECT_EQ(t.front().UndoCount(), 2);
    // ReInit and a new game clear it.
    t.front().ReInit(12345);
    EXPECT_EQ(t.front().UndoCount(), 0);
}

TEST_F(Seed12345, WholeGameTextAndCallbacks) {
    const Json fresh = Json::parse(t.front().ToInfo());
    EXPECT_EQ(fresh["Commands"], Json::array());
    EXPECT_EQ(fresh["SlotFree"], Json::array());
    EXPECT_EQ(fresh["Info"], (Json{{"Kind", 1}, {"Mode", 3}, {"Stage", 3}, {"Score", 500}, {"Move", 0}, {"Seed", 12345}}));
    std::string inside;
    // The save is taken inside the callback, so the move has to be in the history before the
    // callback runs.
    t.front().RequestCardMove(8, 1, {97}, [&](const Json&) { inside = t.front().ToInfo(); });
    const Json j = Json::parse(inside);
    ASSERT_EQ(j["Commands"].size(), 1u);
    EXPECT_EQ(j["Commands"][0]["Order"], 0);
    EXPECT_EQ(j["Commands"][0]["Command"], *t.front().Last());
    // The spliced text is exactly the serializer's text of the same object.
    EXPECT_EQ(inside, j.dump());
}

// The saved text lists exactly the history, in order, through every kind of change to it (the
// text of earlier entries is kept between saves).
TEST_F(Seed12345, SavedHistoryFollowsEveryChange) {
    // The label names the change just made. An ASSERT in here leaves only the lambda, and the test
    // goes on to the next change.
    auto expect_saved = [&](const char* after) {
        const Json saved = Json::parse(t.front().ToInfo());
        const auto& history = t.front().History();
        ASSERT_EQ(saved["Commands"].size(), history.size()) << after;
        for (size_t i = 0; i < history.size(); ++i) {
            EXPECT_EQ(saved["Commands"][i]["Command"], history[i]) << after << " entry " << i;
            EXPECT_EQ(saved["Commands"][i]["Order"], i) << after;
        }
    };
    expect_saved("the deal");
    t.Move(8, 1, {97});
    expect_saved("a move");
    t.Deal();
    t.Deal();
    expect_saved("two deals");
    t.Undo();
    expect_saved("an undo");
    t.Deal();
    expect_saved("a deal after the undo");
    // Entries are removed by their text. The history is move, deal, deal at this point, so two
    // entries remain and their Order values must close up to 0 and 1.
    t.front().Remove(t.front().History()[1]);
    expect_saved("removing a middle entry");
    const std::string text = t.front().ToInfo();
    ASSERT_TRUE(t.front().Init(text));
    expect_saved("a resume");
    EXPECT_EQ(t.front().ToInfo(), text);
    t.front().ReInit(5);
    expect_saved("a new deal");
}

TEST_F(Seed12345, ShuffleIsRefusedAndKeepsHistory) {
    t.Move(8, 1, {97});
    Json answer;
    t.front().RequestShuffle([&](const Json& j) { answer = j; });
    EXPECT_EQ(answer, (Json{{"ret", 1}, {"Command", 5}, {"UndoCount", 1}}));
    EXPECT_EQ(t.front().UndoCount(), 1);
    Json empty;
    // A request without content is answered with a JSON string, not with an object that carries
    // ret.
    t.front().Requet(Json::object(), [&](const Json& j) { empty = j; });
    EXPECT_EQ(empty, Json(""));
}

TEST_F(Seed12345, RetryDealsTheSameSeedAgain) {
    t.Move(8, 1, {97});
    Json layout;
    t.front().RequestRetrySlot([&](const Json& j) { layout = j; });
    EXPECT_EQ(layout["Seed"], 12345);
    EXPECT_EQ(layout["MoveCount"], 0);
    // Ids go on counting over a retry. A deal uses 127 of them, 104 for cards and 23 for piles, so
    // the card that was 97 is now 224.
    EXPECT_EQ(layout["SlotPlay"][0]["Cards"][5]["Card"]["CardID"], 97 + 127);
    EXPECT_EQ(t.front().UndoCount(), 0);
}

// The old game's step must not end up in the history of the game that the callback starts, so the
// count is 0 afterwards.
TEST_F(Seed12345, CallbackMayStartANewGame) {
    t.front().RequestCardMove(8, 1, {97}, [&](const Json&) {
        t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_ONE_EASY, 0, 7, 0);
    });
    EXPECT_EQ(t.front().UndoCount(), 0);
    EXPECT_EQ(t.game().Mode(), GAME_MODE::SPIDER_ONE_EASY);
}

TEST(LogicManagerInstance, DefaultContextCanBeReset) {
    auto& first = Logic::LogicManager::Instance();
    EXPECT_EQ(&first, &EngineContext::Default().Logic());
    EngineContext::ResetDefault();
    // Instance() is asked again because the reference taken before the reset may no longer be
    // used.
    EXPECT_EQ(Logic::LogicManager::Instance().Game(), nullptr);
    EngineContext::ResetDefault();
}

}  // namespace
}  // namespace PJ::Test
