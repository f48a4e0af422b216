/*
 * Checks saving a game as text and loading it again. The fixture plays a move and a deal and keeps
 * the text; the tests load it unchanged, with parts removed or with single values broken. A good
 * text must give a game that answers like the one it came from, and a bad one must leave the
 * current game as it was. Layout errors are refused when the text is loaded, while a history entry
 * that does not fit the cards is noticed only when it is undone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "logic/game_spider.h"
#include "logic_fixture.h"

namespace PJ::Test {
namespace {

class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.front().Init(GAME_KIND::SPIDER, GAME_MODE::SPIDER_FOUR_HARD, 0, 12345, 0));
        ASSERT_EQ(t.Move(8, 1, {97})["ret"], 0);
        ASSERT_EQ(t.Deal()["ret"], 0);
        // Saved after both steps, so Commands[0] is the move and Commands[1] the deal, the entry
        // that the next undo takes.
        saved = t.front().ToInfo();
    }
    TestContext t;
    std::string saved;
};

TEST_F(ResumeTest, RoundTripIsByteIdenticalAndAnswersAlike) {
    TestContext other;
    ASSERT_TRUE(other.front().Init(saved));
    EXPECT_EQ(other.front().ToInfo(), saved);
    EXPECT_EQ(other.front().UndoCount(), 2);
    // The same later requests give the same answers.
    const Json moved = t.Move(4, 2, {84});
    EXPECT_EQ(moved["ret"], 0);
    EXPECT_EQ(other.Move(4, 2, {84}), moved);
    // Three steps are stored, two from the saved text and one made since, so the fourth round
    // compares the refusals.
    for (int i = 0; i < 4; ++i) {
        const Json expected = t.Undo();
        EXPECT_EQ(other.Undo(), expected) << i;
    }
    EXPECT_EQ(other.front().ToInfo(), t.front().ToInfo());
    // Layout after a resume: the seed is kept, the play key is not.
    const Json layout = other.Layout();
    EXPECT_EQ(layout["Seed"], 12345);
    EXPECT_TRUE(layout["PlayKey"].is_null());
}

TEST_F(ResumeTest, TextWithoutCommandsKeepsTheHistory) {
    Json j = Json::parse(saved);
    j.erase("Commands");
    ASSERT_EQ(t.Move(4, 2, {84})["ret"], 0);
    ASSERT_TRUE(t.front().Init(j.dump()));
    // The two steps from SetUp and the move just made. The cards come from the text, but without a
    // Commands list the history of the context is left alone.
    EXPECT_EQ(t.front().UndoCount(), 3);
}

TEST_F(ResumeTest, InvalidTextsAreRefusedAndChangeNothing) {
    using Mutation = std::function<void(Json&)>;
    // Returns a reference into j, so an assignment to the result changes the document itself.
    auto card = [](Json& j, const char* group, int pile, int index) -> Json& {
        return j[group][pile]["Cards"][index]["Card"];
    };
    struct Case {
        const char* name;
        Mutation mutate;
    };
    // Each case starts from the valid text and breaks one rule, so a refusal can be traced to that
    // rule.
    const Case cases[] = {
        {"no Info", [](Json& j) { j.erase("Info"); }},
        {"kind 0", [](Json& j) { j["Info"]["Kind"] = 0; }},
        {"kind Klondike", [](Json& j) { j["Info"]["Kind"] = 3; }},
        {"mode 4", [](Json& j) { j["Info"]["Mode"] = 4; }},
        {"no columns", [](Json& j) { j.erase("SlotPlay"); }},
        {"four stock piles", [](Json& j) { j["SlotDeck"].erase(0); }},
        {"no foundations", [](Json& j) { j.erase("SlotTrash"); }},
        {"card id 0", [&](Json& j) { card(j, "SlotPlay", 0, 0)["CardID"] = 0; }},
        {"card id missing", [&](Json& j) { card(j, "SlotPlay", 0, 0).erase("CardID"); }},
        {"suit not dealt", [&](Json& j) { card(j, "SlotPlay", 0, 0)["CardKind"] = 16; }},
        {"rank 14", [&](Json& j) { card(j, "SlotPlay", 0, 0)["CardNo"] = 14; }},
        {"wrong multiset", [&](Json& j) {
             Json& c = card(j, "SlotPlay", 0, 0);
             // Turns a 5 into a 6 and a king into an ace. The rank stays within 1 to 13, so only
             // the count of cards per suit and rank can reveal the change.
             c["CardNo"] = c["CardNo"].get<int>() % 13 + 1;
         }},
        {"duplicate card id", [&](Json& j) { card(j, "SlotPlay", 0, 1)["CardID"] = card(j, "SlotPlay", 0, 0)["CardID"]; }},
        {"pile id equals a card id", [&](Json& j) { j["SlotPlay"][0]["SlotID"] = card(j, "SlotPlay", 1, 0)["CardID"]; }},
        {"foundation with one card", [](Json& j) {
             // The card is moved, not copied, so the deck stays complete and only the rule of 13
             // cards or none is broken.
             j["SlotTrash"][0]["Cards"].push_back(j["SlotPlay"][0]["Cards"][0]);
             j["SlotPlay"][0]["Cards"].erase(0);
         }},
        {"stock pile of nine", [](Json& j) {
             // Moved for the same reason: the deck is still complete, but the stock pile has 9
             // cards instead of 10.
             j["SlotPlay"][0]["Cards"].push_back(j["SlotDeck"][0]["Cards"][0]);
             j["SlotDeck"][0]["Cards"].erase(0);
         }},
        {"face flag not a bool", [&](Json& j) { card(j, "SlotPlay", 0, 0)["CardFront"] = "yes"; }},
        {"free cells in Spider", [](Json& j) { j["SlotFree"] = Json::array({Json::object()}); }},
        {"free cells that are not a pile array", [](Json& j) { j["SlotFree"] = 5; }},
        {"Commands not an array", [](Json& j) { j["Commands"] = Json::object(); }},
        {"Commands entry empty", [](Json& j) { j["Commands"][0]["Command"] = ""; }},
        {"Commands entry missing", [](Json& j) { j["Commands"][0].erase("Command"); }},
        {"Commands entry a number", [](Json& j) { j["Commands"][0]["Command"] = 5; }},
        {"Commands entry refused step", [](Json& j) { j["Commands"][0]["Command"] = R"({"ret":1,"Command":2})"; }},
        {"Commands entry an undo", [](Json& j) { j["Commands"][0]["Command"] = R"({"ret":0,"Command":4})"; }},
    };
    const std::string before = t.front().ToInfo();
    for (const Case& c : cases) {
        Json j = Json::parse(saved);
        c.mutate(j);
        // A refusal must write exactly one log line, so the count is taken anew for each case.
        const size_t logs = t.log->lines.size();
        EXPECT_FALSE(t.front().Init(j.dump())) << c.name;
        EXPECT_EQ(t.front().ToInfo(), before) << c.name;
        EXPECT_EQ(t.log->lines.size(), logs + 1) << c.name;
    }
    for (const std::string& text : {std::string(""), std::string("not json"), saved.substr(0, saved.size() / 2),
                                   std::string("[]"), std::string("{}")}) {
        // These texts are broken as a whole: empty, no JSON, cut off halfway, of the wrong type,
        // or without content.
        EXPECT_FALSE(t.front().Init(text));
        EXPECT_EQ(t.front().ToInfo(), before);
    }
}

// A refused text must not leave a half-built game behind in a context that had none.
TEST_F(ResumeTest, NoGameAtLaunchStaysWithoutGame) {
    TestContext fresh;
    EXPECT_FALSE(fresh.front().Init(std::string("{\"Commands\":[]}")));
    EXPECT_EQ(fresh.front().Game(), nullptr);
    EXPECT_EQ(fresh.front().ToInfo(), "");
}

// A history entry that names cards which are not where it says is refused at undo and kept.
TEST_F(ResumeTest, ForeignHistoryEntryIsRefusedAtUndo) {
    struct Case {
        const char* name;
        std::function<void(Json&)> mutate;
    };
    // Each change leaves an entry with ret 0 and a command that is not an undo, so loading accepts
    // it. The mismatch lies in the piles and cards it names.
    const Case cases[] = {
        {"deal claiming to be a move", [](Json& s) { s["Command"] = 2; }},
        {"deal into a full stock pile", [](Json& s) { s["DeckSlotID"] = 11; }},
        {"dealt card not on top", [](Json& s) { s["DeckCard"][3]["Card"]["CardID"] = 97; }},
        {"unknown opened card", [](Json& s) { s["OpenCard"] = Json::parse(R"([{"PlaySlotID":1,"Card":{"CardID":9999}}])"); }},
        {"run from an unknown foundation",
         [](Json& s) { s["MadeCard"] = Json::parse(R"([{"PlaySlotID":1,"TrashSlotID":99,"TrashCard":[{"CardID":97,"Order":0}]}])"); }},
        {"run record without its cards", [](Json& s) { s["MadeCard"] = Json::parse(R"([{"PlaySlotID":1,"TrashSlotID":16}])"); }},
    };
    Json j = Json::parse(saved);
    const std::string deal_text = j["Commands"][1]["Command"];
    for (const Case& c : cases) {
        // Parsed from the untouched text each time, so changes do not pile up although j is
        // reused.
        Json step = Json::parse(deal_text);
        c.mutate(step);
        j["Commands"][1]["Command"] = step.dump();
        ASSERT_TRUE(t.front().Init(j.dump())) << c.name;
        const std::string before = t.front().ToInfo();
        // The refusal has to come before any card is moved, and the entry stays stored, so
        // UndoCount remains 2.
        EXPECT_EQ(t.Undo(), (Json{{"ret", 1}, {"Command", 4}, {"UndoCount", 2}})) << c.name;
        EXPECT_EQ(t.front().ToInfo(), before) << c.name;
    }
}

}  // namespace
}  // namespace PJ::Test
