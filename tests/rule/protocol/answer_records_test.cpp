/*
 * Feeds hand-written JSON to the Spider, Klondike and FreeCell answer records and compares the
 * fields that come out. A test parses a raw string, Read loads it into a freshly made record, and
 * the checks look at values, lists and the clear flag. The cases run from complete answers through
 * refused ones to absent keys, nulls and values of the wrong JSON kind. Lists are optional in the
 * records, so has_value tells an absent list from an empty one, while ListOrEmpty serves where
 * both count as empty. No engine runs here, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "rule/protocol/free_cell/init_slot_ack.h"
#include "rule/protocol/free_cell/move_card_ack.h"
#include "rule/protocol/free_cell/undo_ack.h"
#include "rule/protocol/klondike/init_slot_ack.h"
#include "rule/protocol/klondike/move_card_ack.h"
#include "rule/protocol/klondike/open_deck_ack.h"
#include "rule/protocol/klondike/undo_ack.h"
#include "rule/protocol/spider/init_slot_ack.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/protocol/spider/open_deck_ack.h"
#include "rule/protocol/spider/undo_ack.h"

namespace Client::Rule::Protocol {
namespace {

using Json = nlohmann::json;

// Json::parse throws on malformed text, so a typo in a test's literal fails that test instead of
// passing as an empty answer.
Json Parse(const char* text) { return Json::parse(text); }

// Starts from a default-constructed record, so a key the JSON lacks shows the record's own
// starting value; the tests on refused and partial answers depend on this. Callers often pass a
// temporary Json that dies with the calling statement, so a record must own what it has read by
// the time Read returns.
template <class T>
T Read(const Json& json) {
    T ack;
    ack.LoadFromJsonData(&json);
    return ack;
}

TEST(AnswerRecords, SpiderLayoutReadsPilesSortedByOrder) {
    // The cards stand in the array as Order 2, 0, 1 with ids 30, 28, 29. Sorted by Order they must
    // come out as 28, 29, 30, which is why index 0 below expects id 28 and index 2 expects id 30.
    const Json json = Parse(R"({
        "ret": 0, "Command": 0, "MoveCount": 0, "Score": 500, "Seed": 12345, "PlayKey": null,
        "SlotPlay": [{"SlotID": 7, "Order": 0, "Cards": [
            {"Order": 2, "Card": {"CardID": 30, "CardKind": 4, "CardNo": 5, "CardFront": true}},
            {"Order": 0, "Card": {"CardID": 28, "CardKind": 1, "CardNo": 13, "CardFront": false}},
            {"Order": 1, "Card": {"CardID": 29, "CardKind": 8, "CardNo": 1, "CardFront": false}}]}],
        "SlotDeck": [{"SlotID": 2, "Order": 0, "Cards": []}],
        "SlotTrash": []})");
    const auto ack = Read<Spider::InitSlotAck>(json);
    EXPECT_EQ(ack.result, 0);
    EXPECT_EQ(ack.score, 500);
    EXPECT_EQ(ack.seed, 12345);
    EXPECT_EQ(ack.playKey, "");
    ASSERT_TRUE(ack.playDataList.has_value());
    ASSERT_EQ(ack.playDataList->size(), 1u);
    const SlotData& pile = ack.playDataList->front();
    EXPECT_EQ(pile.slotUID, 7);
    ASSERT_TRUE(pile.cardDataList.has_value());
    ASSERT_EQ(pile.cardDataList->size(), 3u);
    EXPECT_EQ((*pile.cardDataList)[0].first.cardUID, 28);
    EXPECT_EQ((*pile.cardDataList)[0].first.cardNumber, 13);
    EXPECT_EQ((*pile.cardDataList)[1].first.cardKind, 8);
    EXPECT_EQ((*pile.cardDataList)[2].first.cardUID, 30);
    EXPECT_TRUE((*pile.cardDataList)[2].first.cardFront);
    // An entry is a pair of the card and its Order, and the Order stays readable after sorting.
    EXPECT_EQ((*pile.cardDataList)[2].second, 2);
    ASSERT_TRUE(ack.deckDataList.has_value());
    // An empty array gives a list that is present with no entries. An absent or null key leaves
    // the optional without a value instead, as later tests check.
    EXPECT_TRUE(ack.deckDataList->front().cardDataList->empty());
    ASSERT_TRUE(ack.trashDataList.has_value());
    EXPECT_TRUE(ack.trashDataList->empty());
}

TEST(AnswerRecords, SpiderAcceptedMoveReadsEveryPart) {
    // The parts describe one step: card 50 goes from pile 9 to pile 4, card 49 is turned up on
    // pile 9, and cards 50 and 51 leave pile 4 as part of a made run.
    const Json json = Parse(R"({
        "ret": 0, "Command": 2, "MoveCount": 7, "Score": 593, "ScoreGain": 99, "UndoCount": 6,
        "MoveCard": [{"TargetSlotID": 4, "TouchSlotID": 9, "Cards": [{"CardID": 50, "CardKind": 1, "CardNo": 1}]}],
        "OpenCard": [{"PlaySlotID": 9, "Card": {"CardID": 49, "CardKind": 2, "CardNo": 3, "CardFront": true}}],
        "MadeCard": [{"PlaySlotID": 4, "TrashSlotID": -1, "TrashCard": [
            {"CardID": 50, "Order": 0}, {"CardID": 51, "Order": 1}]}],
        "GameClear": {"Success": 1}})");
    const auto ack = Read<Spider::MoveCardAck>(json);
    EXPECT_EQ(ack.result, 0);
    EXPECT_EQ(ack.commnad, 2);
    EXPECT_EQ(ack.scoreGain, 99);
    EXPECT_EQ(ack.undoCount, 6);
    // An absent list counts as size 0 here, so the ASSERT ends the test before front() could be
    // called on a list that is absent or empty.
    ASSERT_EQ(ListOrEmpty(ack.moveCardList).size(), 1u);
    EXPECT_EQ(ack.moveCardList->front().touchSlotUID, 9);
    EXPECT_EQ(ack.moveCardList->front().targetSlotUID, 4);
    EXPECT_EQ(ListOrEmpty(ack.moveCardList->front().cardDataList).front().cardUID, 50);
    ASSERT_EQ(ListOrEmpty(ack.openCardList).size(), 1u);
    EXPECT_EQ(ack.openCardList->front().playSlotUID, 9);
    EXPECT_EQ(ack.openCardList->front().cardData.cardUID, 49);
    // The "MadeCard" key fills trashCardList. Its slot id of -1 is read as it stands, not treated
    // as an absent value.
    ASSERT_EQ(ListOrEmpty(ack.trashCardList).size(), 1u);
    EXPECT_EQ(ack.trashCardList->front().trashSlotUID, -1);
    EXPECT_EQ(ListOrEmpty(ack.trashCardList->front().cardDataList).size(), 2u);
    EXPECT_TRUE(ack.isClearGame());
}

TEST(AnswerRecords, RefusedStepsReadAsRefusedWithNoLists) {
    // A non-zero "ret" does not stop the loading: the undo count of 3 is still read from the
    // refused answer.
    const auto move = Read<Spider::MoveCardAck>(Parse(R"({"ret": 1, "Command": 2, "UndoCount": 3})"));
    EXPECT_EQ(move.result, 1);
    EXPECT_EQ(move.undoCount, 3);
    EXPECT_FALSE(move.moveCardList.has_value());
    EXPECT_FALSE(move.trashCardList.has_value());
    EXPECT_EQ(move.gameClearData.success, 0);
    EXPECT_FALSE(move.isClearGame());

    const auto deal = Read<Spider::OpenDeckAck>(Parse(R"({"ret": 1, "Command": 1, "UndoCount": 3})"));
    EXPECT_EQ(deal.result, 1);
    // The deal record keeps its clear data in an optional, whereas the move record above keeps a
    // plain value whose success starts at 0. The absent key is therefore checked in two ways, but
    // isClearGame is false for both.
    EXPECT_FALSE(deal.gameClearData.has_value());
    EXPECT_FALSE(deal.isClearGame());
    EXPECT_FALSE(deal.deckCardList.has_value());
    EXPECT_TRUE(ListOrEmpty(deal.trashCardList).empty());
    EXPECT_TRUE(ListOrEmpty(deal.openCardList).empty());

    // With "ret" as the sole key, the other numbers show their starting value of 0. The result is
    // the exception among the defaults: it starts at -1.
    const auto undo = Read<Spider::UndoAck>(Parse(R"({"ret": 1})"));
    EXPECT_EQ(undo.result, 1);
    EXPECT_EQ(undo.command, 0);
    EXPECT_EQ(undo.score, 0);
    EXPECT_EQ(undo.moveCount, 0);
    EXPECT_EQ(undo.scoreGain, 0);
    EXPECT_EQ(undo.undoCount, 0);
}

TEST(AnswerRecords, SpiderDealReadsClearDataOnlyWhenPresent) {
    // Here the cards go to play piles, so "PlaySlotID" fills slotUID: 11 for the first entry and
    // 12 for the second. The negative ScoreGain checks that the sign survives.
    const auto cleared = Read<Spider::OpenDeckAck>(Parse(R"({
        "ret": 0, "Command": 1, "DeckSlotID": 3, "ScoreGain": -1,
        "DeckCard": [{"PlaySlotID": 11, "Card": {"CardID": 90}}, {"PlaySlotID": 12, "Card": {"CardID": 91}}],
        "OpenCard": [], "MadeCard": [], "GameClear": {"Success": 1}})"));
    EXPECT_EQ(cleared.deckSlotUID, 3);
    EXPECT_EQ(cleared.gainScore, -1);
    ASSERT_EQ(ListOrEmpty(cleared.deckCardList).size(), 2u);
    EXPECT_EQ(cleared.deckCardList->at(1).slotUID, 12);
    EXPECT_EQ(cleared.deckCardList->at(1).cardData.cardUID, 91);
    EXPECT_TRUE(cleared.isClearGame());

    // An empty "GameClear" object makes the optional present but leaves success unset, so
    // isClearGame has to look at the success value and not just at whether the data is there.
    const auto open = Read<Spider::OpenDeckAck>(Parse(R"({"ret": 0, "Command": 1, "GameClear": {}})"));
    ASSERT_TRUE(open.gameClearData.has_value());
    EXPECT_FALSE(open.isClearGame());
}

// Every answer record starts refused, so an answer without "ret" is never taken as accepted.
TEST(AnswerRecords, MissingRetReadsAsRefusedInEveryRecord) {
    // The same text is read by all eleven record types, because a type that began at 0 would
    // report a broken answer as accepted. A new record type needs its own line here.
    const Json json = Parse(R"({"Command": 2, "Score": 10})");
    EXPECT_EQ(Read<Spider::InitSlotAck>(json).result, -1);
    EXPECT_EQ(Read<Spider::MoveCardAck>(json).result, -1);
    EXPECT_EQ(Read<Spider::OpenDeckAck>(json).result, -1);
    EXPECT_EQ(Read<Spider::UndoAck>(json).result, -1);
    EXPECT_EQ(Read<Klondike::InitSlotAck>(json).result, -1);
    EXPECT_EQ(Read<Klondike::MoveCardAck>(json).result, -1);
    EXPECT_EQ(Read<Klondike::OpenDeckAck>(json).result, -1);
    EXPECT_EQ(Read<Klondike::UndoAck>(json).result, -1);
    EXPECT_EQ(Read<FreeCell::InitSlotAck>(json).result, -1);
    EXPECT_EQ(Read<FreeCell::MoveCardAck>(json).result, -1);
    EXPECT_EQ(Read<FreeCell::UndoAck>(json).result, -1);
    // Reading the score of 10 proves that the text was loaded, so the -1 results do not come from
    // skipping the whole answer.
    EXPECT_EQ(Read<Spider::MoveCardAck>(json).score, 10);
}

TEST(AnswerRecords, NullAnswerAndNullKeysLeaveFields) {
    // A null pointer stands for no answer at all; the call must return and leave the record at its
    // starting values.
    Spider::MoveCardAck move;
    move.LoadFromJsonData(nullptr);
    EXPECT_EQ(move.result, -1);

    // A null value counts like an absent key: the result stays -1, the score 0 and the lists
    // without a value.
    const auto ack = Read<Spider::MoveCardAck>(
        Parse(R"({"ret": null, "Score": null, "MoveCard": null, "OpenCard": null, "GameClear": null})"));
    EXPECT_EQ(ack.result, -1);
    EXPECT_EQ(ack.score, 0);
    EXPECT_FALSE(ack.moveCardList.has_value());
    EXPECT_FALSE(ack.openCardList.has_value());
    EXPECT_FALSE(ack.isClearGame());

    // Nulls are handled key by key, so the valid "ret" beside them is still read as 0.
    const auto deal = Read<Klondike::OpenDeckAck>(Parse(R"({"ret": 0, "Reload": null, "DeckCard": null})"));
    EXPECT_EQ(deal.result, 0);
    EXPECT_FALSE(deal.reload);
    EXPECT_FALSE(deal.deckCardList.has_value());

    const auto layout = Read<FreeCell::InitSlotAck>(Parse(R"({"ret": 0, "PlayKey": null, "SlotFree": null})"));
    EXPECT_EQ(layout.playKey, "");
    EXPECT_FALSE(layout.freeDataList.has_value());
}

TEST(AnswerRecords, ValuesOfAnotherKindAreLoggedAndKept) {
    // The capture has to exist before the first Read and stays in force to the end of the test, so
    // it collects the messages of both reads.
    engine::ScopedLogCapture capture;
    // Six values are unusable: a string for "ret", a fraction for "Score", 4294967296 (2^32,
    // beyond a 32-bit int) for "UndoCount", an object where "MoveCard" needs an array, the bare 7
    // in "OpenCard", and an array for "GameClear".
    const auto ack = Read<Spider::MoveCardAck>(Parse(R"({
        "ret": "0", "Score": 12.5, "UndoCount": 4294967296, "MoveCard": {"Cards": []},
        "OpenCard": [7, {"PlaySlotID": 3}], "GameClear": [1]})"));
    EXPECT_EQ(ack.result, -1);
    EXPECT_EQ(ack.score, 0);
    EXPECT_EQ(ack.undoCount, 0);
    EXPECT_FALSE(ack.moveCardList.has_value());
    // The unusable 7 still takes up a place as a default entry, so the list has 2 entries and the
    // good one stays at index 1, matching the JSON array.
    ASSERT_EQ(ListOrEmpty(ack.openCardList).size(), 2u);
    EXPECT_EQ(ack.openCardList->at(0).playSlotUID, 0);
    EXPECT_EQ(ack.openCardList->at(1).playSlotUID, 3);
    EXPECT_FALSE(ack.isClearGame());
    // A lower bound of one error for each bad value; further messages do not break the test.
    EXPECT_GE(capture.sink().Count(engine::LogLevel::Error), 6u);
    EXPECT_TRUE(capture.sink().Contains("\"ret\""));

    const auto layout = Read<Spider::InitSlotAck>(Parse(R"({"ret": 0, "PlayKey": 5, "SlotPlay": [
        {"SlotID": 1, "Cards": [{"Card": {"CardID": 2}}, {"Order": 0, "Card": {"CardID": 3}}]}]})"));
    EXPECT_EQ(layout.playKey, "");
    const auto& cards = ListOrEmpty(layout.playDataList->front().cardDataList);
    ASSERT_EQ(cards.size(), 2u);
    // The card without "Order" keeps its array place; the sort is stable.
    EXPECT_EQ(cards[0].first.cardUID, 2);
    EXPECT_EQ(cards[1].first.cardUID, 3);
    EXPECT_TRUE(capture.sink().Contains("without \"Order\""));
}

TEST(AnswerRecords, KlondikeTurnOverAndDraw) {
    // Turning the waste over brings "Reload" and "FreeSlotID" but no "DeckCard", so the list stays
    // absent. "VegasScore" is left out as well and reads as 0.
    const auto turn = Read<Klondike::OpenDeckAck>(Parse(R"({
        "ret": 0, "Command": 1, "Reload": true, "FreeSlotID": 14, "DeckSlotID": 13, "MoveCount": 4,
        "Score": 0, "ScoreGain": 0, "UndoCount": 3})"));
    EXPECT_TRUE(turn.reload);
    EXPECT_EQ(turn.freeSlotUID, 14);
    EXPECT_EQ(turn.deckSlotUID, 13);
    EXPECT_FALSE(turn.deckCardList.has_value());
    EXPECT_EQ(turn.vegasScore, 0);

    const auto draw = Read<Klondike::OpenDeckAck>(Parse(R"({
        "ret": 0, "Command": 1, "Reload": false, "DeckSlotID": 13,
        "DeckCard": [{"Card": {"CardID": 60, "CardFront": true}, "FreeSlotID": 14},
                     {"Card": {"CardID": 61, "CardFront": true}, "FreeSlotID": 14, "PlaySlotID": 2}]})"));
    EXPECT_FALSE(draw.reload);
    ASSERT_EQ(ListOrEmpty(draw.deckCardList).size(), 2u);
    EXPECT_EQ(draw.deckCardList->at(0).slotUID, 14);
    EXPECT_EQ(draw.deckCardList->at(1).slotUID, 14);  // "FreeSlotID" wins over "PlaySlotID"
    EXPECT_EQ(draw.deckCardList->at(1).cardData.cardUID, 61);

    // A Vegas score can be below zero: -47 after a gain of 5 means it stood at -52 before the
    // move.
    const auto move = Read<Klondike::MoveCardAck>(Parse(R"({
        "ret": 0, "Command": 2, "Score": 15, "ScoreGain": 5, "VegasScore": -47, "VegasScoreGain": 5,
        "MoveCard": [{"TargetSlotID": 20, "TouchSlotID": 14, "Cards": [{"CardID": 61}]}],
        "OpenCard": [{"PlaySlotID": 3, "Card": {"CardID": 33}}], "GameClear": {}})"));
    EXPECT_EQ(move.vegasScore, -47);
    EXPECT_EQ(move.vegasScoreGain, 5);
    EXPECT_EQ(ListOrEmpty(move.openCardList).front().cardData.cardUID, 33);
    EXPECT_FALSE(move.isClearGame());

    const auto layout = Read<Klondike::InitSlotAck>(Parse(R"({
        "ret": 0, "Command": 0, "Seed": 9, "PlayKey": "k", "SlotPlay": [], "SlotDeck": [], "SlotFree": [],
        "SlotTrash": []})"));
    EXPECT_EQ(layout.seed, 9);
    EXPECT_EQ(layout.playKey, "k");
    EXPECT_TRUE(layout.freeDataList.has_value());
    EXPECT_TRUE(layout.deckDataList.has_value());

    const auto undo = Read<Klondike::UndoAck>(Parse(R"({"ret": 0, "Command": 4, "VegasScore": 3, "UndoCount": 2})"));
    EXPECT_EQ(undo.vegasScore, 3);
    EXPECT_EQ(undo.undoCount, 2);
}

TEST(AnswerRecords, FreeCellRefusedMoveAndLayoutWithoutStock) {
    const auto move = Read<FreeCell::MoveCardAck>(Parse(R"({"ret": 1, "Command": 2})"));
    EXPECT_EQ(move.result, 1);
    EXPECT_EQ(move.commnad, 2);
    EXPECT_FALSE(move.moveCardList.has_value());
    EXPECT_EQ(move.gameClearData.success, 0);

    // The text carries a "SlotDeck" although FreeCell deals no stock. The lists beside it must
    // still load with their own piles, 1 and 9.
    const auto layout = Read<FreeCell::InitSlotAck>(Parse(R"({
        "ret": 0, "Command": 0, "Seed": 11982, "PlayKey": "abc",
        "SlotPlay": [{"SlotID": 1, "Order": 0, "Cards": []}], "SlotFree": [{"SlotID": 9, "Order": 0, "Cards": []}],
        "SlotTrash": [], "SlotDeck": [{"SlotID": 99}]})"));
    EXPECT_EQ(layout.seed, 11982);
    EXPECT_EQ(layout.playKey, "abc");
    EXPECT_EQ(ListOrEmpty(layout.freeDataList).front().slotUID, 9);
    EXPECT_EQ(ListOrEmpty(layout.playDataList).size(), 1u);

    const auto undo = Read<FreeCell::UndoAck>(Parse(R"({"ret": 0, "Command": 4, "Score": 3, "ScoreGain": -1})"));
    EXPECT_EQ(undo.score, 3);
    EXPECT_EQ(undo.scoreGain, -1);
}

// The records are read through their base, as the gateway and the action system hold them.
TEST(AnswerRecords, ReadThroughTheBase) {
    // LoadFromJsonData has to dispatch virtually to the derived record, and the unique_ptr also
    // deletes through Ack, which calls for a virtual destructor there.
    std::unique_ptr<Ack> ack = std::make_unique<Spider::UndoAck>();
    const Json json = Parse(R"({"ret": 0, "Command": 4, "Score": 499, "MoveCount": 2, "UndoCount": 0})");
    ack->LoadFromJsonData(&json);
    // The cast gives a borrowed pointer; ack keeps ownership and must outlive the checks.
    const auto* undo = dynamic_cast<Spider::UndoAck*>(ack.get());
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->score, 499);
    EXPECT_EQ(undo->moveCount, 2);
}

}  // namespace
}  // namespace Client::Rule::Protocol
