/*
 * Checks the card and pile managers through the cards and piles they create: lookup, refused ids,
 * tint, relayed events and teardown. Input and state changes enter at a card's CardObject and come
 * out at the events of cards_, which is where the tests listen. InitTable has to run before a card
 * or pile is made; only the first test probes the managers earlier. Destroying takes a card out of
 * the manager at once, while its object is freed later by the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "tests/table/table_fixture.h"

namespace Client::Object {
namespace {

using Data::Definition::CardNumberType;
using Data::Definition::CardType;
using Testing::TableTest;

TEST_F(TableTest, IdsAndTickBeforeInit) {
    EXPECT_EQ(cards_->GenerateID(), 1);
    cards_->MoveFrame();
    slots_->MoveFrame();
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    InitTable();
    EXPECT_EQ(cards_->gameRoot(), root_);
    // The id counter runs on through InitTable and ReInit: 1 before, 2 here, and 3 for the card
    // made without an id of its own. Piles count separately, from 1.
    EXPECT_EQ(cards_->GenerateID(), 2);
    cards_->ReInit();
    Card* generated = cards_->CreateCard(1, 1, 1);
    EXPECT_EQ(generated->uniqueID(), 3);
    EXPECT_EQ(slots_->GenerateID(), 1);
}

TEST_F(TableTest, NewCardIsFaceDownAndFoundThreeWays) {
    InitTable();
    Card* a = cards_->CreateCard(7, 14, 1, 1);
    // Both cards share card id 14, so that lookup is ambiguous and answers with the first created.
    // Indexes follow creation, and 2 and -1 fall outside the two cards and give null.
    Card* b = cards_->CreateCard(3, 14, 1, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isOpened());
    auto* impl = static_cast<CardImpl*>(a);
    EXPECT_FALSE(impl->cardObject()->isOpenedSkin());
    EXPECT_TRUE(a->IsCurrStateType(CardStateType::Idle));
    EXPECT_EQ(impl->cardObject()->parent(), root_);
    EXPECT_EQ(cards_->GetCardByIndex(1), b);
    EXPECT_EQ(cards_->GetCardByIndex(2), nullptr);
    EXPECT_EQ(cards_->GetCardByIndex(-1), nullptr);
    EXPECT_EQ(cards_->GetCardByUniqueID(3), b);
    EXPECT_EQ(cards_->GetCardByCardID(14), a);  // the first created
    EXPECT_EQ(a->cardType(), CardType::Clover);
    EXPECT_EQ(a->cardNumberType(), CardNumberType::Num_1);
}

TEST_F(TableTest, BadIdsAreRefusedOrPlain) {
    InitTable();
    engine::ScopedLogCapture capture;
    ASSERT_NE(cards_->CreateCard(7, 1, 1, 1), nullptr);
    // Unique id 7 is taken, so the call gives null and the count stays at 1, even though the card
    // id differs.
    EXPECT_EQ(cards_->CreateCard(7, 2, 1, 1), nullptr);
    EXPECT_EQ(cards_->GetCountOfCard(), 1);
    // A card id the tables do not know has no suit and no rank.
    Card* unknown = cards_->CreateCard(8, 999, 1, 1);
    EXPECT_EQ(unknown->cardType(), CardType::Unknown);
    EXPECT_EQ(unknown->cardNumberType(), CardNumberType::Unknown);
    // A pile row that does not exist gives a bare pile that still works.
    SlotImpl* bare = slots_->CreateSlot(1, 42, SlotGroupType::Play);
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare->slotObject(), nullptr);
    bare->AttachCard(*unknown);
    EXPECT_EQ(unknown->slot(), bare);
    EXPECT_EQ(slots_->CreateSlot(1, 1, SlotGroupType::Play), nullptr);
    EXPECT_GE(capture.sink().Count(engine::LogLevel::Error), 3u);
}

TEST_F(TableTest, CardSizeScalesTheSkinAndTouchArea) {
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    cards_->SetCardSize({130.f, 180.f});
    // A width of 130 giving scale 0.5 means a full skin width of 260; the touch area is the size
    // over 100, so 130 becomes 1.3.
    const CardObject* o = card->cardObject();
    EXPECT_NEAR(o->skinScale().x, 0.5f, 1e-6);
    EXPECT_NEAR(o->skinScale().y, 0.5f, 1e-6);
    EXPECT_NEAR(o->colliderSize().x, 1.3f, 1e-6);
    EXPECT_NEAR(o->colliderSize().y, 1.8f, 1e-6);
}

TEST_F(TableTest, TintFollowsFaceLockAndDisable) {
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    const CardObject* o = card->cardObject();
    card->SetDisable(true);
    EXPECT_FALSE(o->isTinted());  // the back is never grey
    card->SetOpen(true);
    // Brings the picture in line with the open flag inside the call, as the tint shows only on a
    // visible face.
    card->Restore(true);
    EXPECT_TRUE(o->isTinted());
    card->SetLockDisableView(true);
    EXPECT_FALSE(o->isTinted());
    card->SetLockDisableView(false);
    EXPECT_TRUE(o->isTinted());
}

TEST_F(TableTest, InputIsRelayedAndADestroyedCardIsSilent) {
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    CardObject* object = card->cardObject();
    std::vector<std::string> seen;
    cards_->onSelect.Add([&](Card& c) {
        seen.push_back("select " + std::to_string(c.uniqueID()));
        cards_->DestroyCard(c.uniqueID());  // destroy the card raising the event
    });
    cards_->onDragBegin.Add([&](Card&) { seen.push_back("begin"); });
    cards_->onDragStay.Add([&](Card&) { seen.push_back("stay"); });
    cards_->onDragEnd.Add([&](Card&) { seen.push_back("end"); });
    object->OnDragBegin();
    object->OnDragStay();
    object->OnDragEnd();
    object->OnSelect();
    EXPECT_EQ(cards_->GetCardByUniqueID(1), nullptr);
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    object->OnSelect();  // input that still reached the dying object in the same frame
    object->OnDragBegin();
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "stay", "end", "select 1"}));
    // The object pointer stays usable after DestroyCard and dies here; the tick then lets the
    // manager drop its own pending entry.
    world_.FreeDestroyed();
    Tick();
    EXPECT_EQ(cards_->pendingFreeCount(), 0u);
}

TEST_F(TableTest, StateChangesAreRelayedAndIdleCountsAsRest) {
    InitTable();
    EXPECT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    card->SetOpen(true);
    std::vector<CardStateType> states;
    cards_->onChangeState.Add([&](Card&, CardStateType s) { states.push_back(s); });
    card->cardObject()->SetNextState(CardStateType::MoveToSlot);
    EXPECT_FALSE(cards_->IsAllStateType(CardStateType::Idle));
    EXPECT_FALSE(card->isDragable());
    card->cardObject()->SetNextState(CardStateType::Idle);
    EXPECT_TRUE(card->isDragable());
    EXPECT_EQ(states, (std::vector<CardStateType>{CardStateType::MoveToSlot, CardStateType::Idle}));
}

TEST_F(TableTest, PileTeardownRaisesOncePerPileInCreationOrder) {
    InitTable();
    // Created as 30, 10, 20, so creation order differs from id order: the first Play pile is 30,
    // not 20, and teardown has to report 30, 10, 20.
    slots_->CreateSlot(30, 1, SlotGroupType::Play);
    SlotImpl* deck = slots_->CreateSlot(10, 1, SlotGroupType::Deck);
    SlotImpl* play = slots_->CreateSlot(20, 1, SlotGroupType::Play);
    EXPECT_EQ(slots_->GetSlotBySlotTypeAtFirst(SlotGroupType::Play)->uniqueID(), 30);
    EXPECT_EQ(slots_->GetSlotBySlotTypeAtFirst(SlotGroupType::Deck), deck);
    EXPECT_EQ(slots_->GetSlotBySlotTypeAtFirst(SlotGroupType::Trash), nullptr);
    Card* card = cards_->CreateCard(1, 1, 1, 1);
    deck->AttachCard(*card);
    // Leaves the card with both a current and a previous pile, so the teardown has two links to
    // clear.
    card->SetSlot(play);
    std::vector<int> destroyed;
    slots_->onDestroySlot.Add([&](Slot& s) { destroyed.push_back(s.uniqueID()); });
    slots_->Init();
    EXPECT_EQ(destroyed, (std::vector<int>{30, 10, 20}));
    // The card survived its pile, under the table root; its previous pile is gone.
    EXPECT_EQ(card->slot(), nullptr);
    EXPECT_EQ(card->prevSlot(), nullptr);
    EXPECT_EQ(static_cast<CardImpl*>(card)->cardObject()->parent(), root_);
    slots_->DestroySlot(99);  // absent: nothing
    EXPECT_EQ(destroyed.size(), 3u);
}

TEST_F(TableTest, CardTeardownLeavesPilesFirst) {
    InitTable();
    SlotImpl* slot = Column(1);
    Deal(*slot, 10, 4, 2);
    // The piles are still alive here, so cards must leave them as they go; the later tick would
    // otherwise meet destroyed cards in the pile.
    cards_->Init();
    EXPECT_TRUE(slot->IsEmptySlot());
    EXPECT_EQ(cards_->GetCountOfCard(), 0);
    Tick();
}

TEST_F(TableTest, RestoreWithoutAPileSnapsTheFaceOnly) {
    InitTable();
    Card* card = cards_->CreateCard(1, 1, 1, 1);
    card->SetLocalPosition({1.f, 2.f, 0.f});
    card->SetOpen(true);
    // Puts the card through Restore. Without a pile there is no place to slide back to, so the
    // position stays at 1, 2 and only the picture follows the open flag.
    cards_->ChangeOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(static_cast<CardImpl*>(card)->cardObject()->isOpenedSkin());
    EXPECT_EQ(card->localPosition(), (engine::Vector3{1.f, 2.f, 0.f}));
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Restore));
    Tick();  // complete at once, so back in Idle at the next tick
    EXPECT_TRUE(cards_->IsAllStateType(CardStateType::Idle));
}

TEST_F(TableTest, CheatOpenIsViewOnly) {
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    cards_->SetCheatOpen(true);
    // Only the picture turns. The open flag keeps its value, and it decides what is shown once the
    // cheat is off.
    EXPECT_TRUE(card->cardObject()->isOpenedSkin());
    EXPECT_FALSE(card->isOpened());
    cards_->SetCheatOpen(false);
    EXPECT_FALSE(card->cardObject()->isOpenedSkin());
}

}  // namespace
}  // namespace Client::Object
