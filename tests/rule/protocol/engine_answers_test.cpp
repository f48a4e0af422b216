/*
 * Plays Klondike and FreeCell on the logic engine and loads its own answers into the records, so a
 * key on which the two sides disagree shows up here. A test first calls Init, then requests the
 * layout and takes the pile ids for its later requests from it. The steps build on one another, so
 * reordering draws, moves and undos changes the expected counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "logic/engine_context.h"
#include "logic/logic_manager.h"
#include "rule/protocol/free_cell/init_slot_ack.h"
#include "rule/protocol/free_cell/move_card_ack.h"
#include "rule/protocol/free_cell/undo_ack.h"
#include "rule/protocol/klondike/init_slot_ack.h"
#include "rule/protocol/klondike/move_card_ack.h"
#include "rule/protocol/klondike/open_deck_ack.h"
#include "rule/protocol/klondike/undo_ack.h"

namespace Client::Rule::Protocol {
namespace {

using Json = nlohmann::json;

// The Klondike and FreeCell records read the engine's own answers.
class EngineAnswersTest : public ::testing::Test {
protected:
    // The callback writes to a local by reference, so the request must answer before it returns; a
    // later answer would write to a dead object. If no answer comes, the result keeps its starting
    // -1 and the callers' checks for 0 fail.
    template <class T, class TRequest>
    T Ask(TRequest&& request) {
        T ack;
        request([&ack](const Json& answer) { ack.LoadFromJsonData(&answer); });
        return ack;
    }
    PJ::Logic::LogicManager& logic() { return engine_.Logic(); }

    // GoogleTest builds a new fixture for each test, so no game carries over from one test to the
    // next.
    PJ::EngineContext engine_;
};

TEST_F(EngineAnswersTest, KlondikeLayoutDrawTurnOverAndUndo) {
    ASSERT_TRUE(logic().Init(PJ::GAME_KIND::KLONDIKE, PJ::GAME_MODE::KLONDIKE_ONE_EASY, 1, 321, 0));
    const auto layout = Ask<Klondike::InitSlotAck>([&](const auto& cb) { logic().RequestInitSlot(cb); });
    ASSERT_EQ(layout.result, 0);
    EXPECT_EQ(ListOrEmpty(layout.playDataList).size(), 7u);
    EXPECT_EQ(ListOrEmpty(layout.deckDataList).size(), 1u);
    EXPECT_EQ(ListOrEmpty(layout.freeDataList).size(), 1u);
    EXPECT_EQ(ListOrEmpty(layout.trashDataList).size(), 4u);
    EXPECT_FALSE(layout.playKey.empty());
    const int waste = layout.freeDataList->front().slotUID;
    const int stock = layout.deckDataList->front().slotUID;
    const size_t stock_cards = ListOrEmpty(layout.deckDataList->front().cardDataList).size();
    ASSERT_GT(stock_cards, 0u);

    // A set ignores repeats, so ending with as many ids as the stock had cards proves that no card
    // was drawn twice.
    std::set<int> drawn;
    for (size_t i = 0; i < stock_cards; ++i) {
        const auto draw = Ask<Klondike::OpenDeckAck>([&](const auto& cb) { logic().RequestDeckOpen(cb, 0); });
        ASSERT_EQ(draw.result, 0);
        EXPECT_FALSE(draw.reload);
        EXPECT_EQ(draw.deckSlotUID, stock);
        ASSERT_EQ(ListOrEmpty(draw.deckCardList).size(), 1u);
        EXPECT_EQ(draw.deckCardList->front().slotUID, waste);
        EXPECT_TRUE(draw.deckCardList->front().cardData.cardFront);
        drawn.insert(draw.deckCardList->front().cardData.cardUID);
    }
    EXPECT_EQ(drawn.size(), stock_cards);
    // The stock is now empty, so the same request turns the waste over instead of drawing.
    const auto turn = Ask<Klondike::OpenDeckAck>([&](const auto& cb) { logic().RequestDeckOpen(cb, 0); });
    ASSERT_EQ(turn.result, 0);
    EXPECT_TRUE(turn.reload);
    EXPECT_EQ(turn.freeSlotUID, waste);
    EXPECT_FALSE(turn.deckCardList.has_value());

    const auto undo = Ask<Klondike::UndoAck>([&](const auto& cb) { logic().RequestUndo(cb); });
    EXPECT_EQ(undo.result, 0);
    EXPECT_EQ(undo.command, 4);
    // N draws and one turn-over make N + 1 steps; undoing the turn-over leaves N. With 24 stock
    // cards, that is 25 steps down to 24.
    EXPECT_EQ(undo.undoCount, static_cast<int>(stock_cards));

    // The target pile comes first in RequestCardMove, then the pile the cards leave. This asks to
    // put a waste card back on the stock, which Klondike does not allow.
    const auto refused = Ask<Klondike::MoveCardAck>([&](const auto& cb) { logic().RequestCardMove(stock, waste, {1}, cb); });
    EXPECT_NE(refused.result, 0);
    EXPECT_FALSE(refused.moveCardList.has_value());
    EXPECT_FALSE(refused.isClearGame());
}

TEST_F(EngineAnswersTest, FreeCellLayoutHasNoStockAndARefusedMoveReadsRefused) {
    ASSERT_TRUE(logic().Init(PJ::GAME_KIND::FREECELL, PJ::GAME_MODE::FREECELL_EASY, 1, 11982, 0));
    const auto layout = Ask<FreeCell::InitSlotAck>([&](const auto& cb) { logic().RequestInitSlot(cb); });
    ASSERT_EQ(layout.result, 0);
    EXPECT_EQ(ListOrEmpty(layout.playDataList).size(), 8u);
    EXPECT_EQ(ListOrEmpty(layout.freeDataList).size(), 4u);
    EXPECT_EQ(ListOrEmpty(layout.trashDataList).size(), 4u);
    size_t cards = 0;
    for (const SlotData& pile : ListOrEmpty(layout.playDataList)) cards += ListOrEmpty(pile.cardDataList).size();
    EXPECT_EQ(cards, 52u);

    // A column's top card onto an empty free cell is always legal.
    const SlotData& column = layout.playDataList->front();
    // Cards are sorted by ascending Order, so back() is the uncovered card. The layout is a
    // snapshot: later moves do not change it.
    const int top = column.cardDataList->back().first.cardUID;
    const int cell = layout.freeDataList->front().slotUID;
    const auto move = Ask<FreeCell::MoveCardAck>(
        [&](const auto& cb) { logic().RequestCardMove(cell, column.slotUID, {top}, cb); });
    ASSERT_EQ(move.result, 0);
    EXPECT_EQ(move.commnad, 2);
    ASSERT_EQ(ListOrEmpty(move.moveCardList).size(), 1u);
    EXPECT_EQ(move.moveCardList->front().targetSlotUID, cell);
    EXPECT_EQ(move.moveCardList->front().touchSlotUID, column.slotUID);
    EXPECT_FALSE(move.isClearGame());

    // Refused on two grounds: the cell is already taken by the first move, and front() is the
    // column's bottom card, covered by others.
    const auto refused = Ask<FreeCell::MoveCardAck>(
        [&](const auto& cb) { logic().RequestCardMove(cell, column.slotUID, {column.cardDataList->front().first.cardUID}, cb); });
    EXPECT_NE(refused.result, 0);
    EXPECT_FALSE(refused.moveCardList.has_value());
    EXPECT_EQ(refused.gameClearData.success, 0);

    const auto undo = Ask<FreeCell::UndoAck>([&](const auto& cb) { logic().RequestUndo(cb); });
    EXPECT_EQ(undo.result, 0);
    // The refused move added no step, so undoing the accepted one brings the count from 1 to 0.
    EXPECT_EQ(undo.undoCount, 0);
}

}  // namespace
}  // namespace Client::Rule::Protocol
