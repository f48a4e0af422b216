/*
 * Tests a pile and its cards: attaching and moving, lookup by index, drawing orders, disabling,
 * and the layout that fits a long column on the screen. Card changes mark the pile, and the next
 * tick does one layout pass, which may ask a handler how far down cards stay enabled, then shrinks
 * and places them. Layout tests therefore change the pile first, call Tick, and then read the
 * result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/sprite_renderer.h"
#include "tests/table/table_fixture.h"

namespace Client::Object {
namespace {

using Testing::TableTest;

class SlotTest : public TableTest {
protected:
    SlotTest() { InitTable(); }
};

TEST_F(SlotTest, MoveBetweenPilesKeepsWorldPlaceAndBothMaps) {
    SlotImpl* a = Column(1);
    SlotImpl* b = Column(2);
    b->SetPosition({3.f, 0.f, 0.f});
    // The last two arguments are the number of cards and how many at the bottom lie face down; ids
    // start at 10, so the top card is 11.
    Deal(*a, 10, 2, 1);
    Card* top = a->GetCardAtLast();
    top->SetPosition({0.5f, -0.25f, 0.f});
    const engine::Vector3 before = top->position();

    // Moving has to update both piles' maps and keep the world place: at world x 0.5 under a pile
    // at 3, the local x becomes -2.5.
    top->SetSlot(b);
    EXPECT_EQ(top->prevSlot(), a);
    EXPECT_EQ(top->slot(), b);
    EXPECT_EQ(a->GetCardByUniqueID(11), nullptr);
    EXPECT_EQ(b->GetCardByUniqueID(11), top);
    EXPECT_EQ(a->GetCountOfCard(), 1);
    EXPECT_NEAR(top->position().x, before.x, 1e-5);
    EXPECT_NEAR(top->position().y, before.y, 1e-5);
    EXPECT_NEAR(top->localPosition().x, before.x - 3.f, 1e-5);

    // The same pile again, and a second attach, change nothing.
    const int order = top->sortingOrder();
    // A repeated move that counted would overwrite prevSlot with b.
    top->SetSlot(b);
    b->AttachCard(*top);
    EXPECT_EQ(b->GetCountOfCard(), 1);
    EXPECT_EQ(top->sortingOrder(), order);
    EXPECT_EQ(top->prevSlot(), a);

    top->SetSlot(nullptr);
    EXPECT_EQ(top->prevSlot(), b);
    EXPECT_EQ(top->slot(), nullptr);
    EXPECT_TRUE(b->IsEmptySlot());
}

TEST_F(SlotTest, AttachOrdersThenSlotOrderThenOffsets) {
    SlotImpl* slot = Column(1);
    slot->SetSlotOrder(100);
    Deal(*slot, 10, 5, 5);
    std::vector<int> orders;
    for (Card* c : slot->GetCardListAll()) orders.push_back(c->sortingOrder());
    EXPECT_EQ(orders, (std::vector<int>{101, 102, 103, 104, 105}));
    // Attaching gave slot order plus card count, so 101 came first; this call renumbers by index,
    // so the bottom card gets 100. The card attached next still gets 100 + 6 = 106.
    slot->SetSlotOrder(100);
    orders.clear();
    for (Card* c : slot->GetCardListAll()) orders.push_back(c->sortingOrder());
    EXPECT_EQ(orders, (std::vector<int>{100, 101, 102, 103, 104}));
    Deal(*slot, 20, 1, 0);
    EXPECT_EQ(slot->GetCardAtLast()->sortingOrder(), 106);

    Card* card = slot->GetCardByIndex(4);
    card->SetSortingOrder(105);
    // The offset is held apart from the base order, so either may change alone: 105 + 1000, then 7
    // + 1000, then 7 once the offset is cleared.
    card->SetOffsetSortingOrder(1000);
    EXPECT_EQ(card->sortingOrder(), 1105);
    card->SetSortingOrder(7);
    EXPECT_EQ(card->sortingOrder(), 1007);
    card->SetOffsetSortingOrder(0);
    EXPECT_EQ(card->sortingOrder(), 7);
}

TEST_F(SlotTest, LookupsOutOfRangeGiveNothing) {
    SlotImpl* slot = Column(1);
    EXPECT_EQ(slot->GetCardAtFirst(), nullptr);
    EXPECT_EQ(slot->GetCardAtLast(), nullptr);
    Deal(*slot, 10, 3, 1);
    EXPECT_EQ(slot->GetCardByIndex(-1), nullptr);
    EXPECT_EQ(slot->GetCardByIndex(3), nullptr);
    EXPECT_EQ(slot->GetCardByReverseIndex(-1), nullptr);
    EXPECT_EQ(slot->GetCardByReverseIndex(0), slot->GetCardAtLast());
    EXPECT_EQ(slot->GetCardByReverseIndex(3), nullptr);
    EXPECT_EQ(slot->GetCardOfOpenedStart(), slot->GetCardByIndex(1));
    EXPECT_EQ(slot->GetCardOfNext(*slot->GetCardAtLast()), nullptr);
    // The list includes the card it starts from, so index 1 of three cards gives two.
    EXPECT_EQ(slot->GetCardListOfChildCard(*slot->GetCardByIndex(1)).size(), 2u);
    EXPECT_EQ(slot->GetCardListByOpened().size(), 2u);
}

TEST_F(SlotTest, DisableByReverseIndex) {
    struct Case {
        int reverse_index;
        std::vector<bool> disabled;  // bottom first
    };
    // The reverse index names the lowest card that stays enabled, counted from the top: -1
    // disables all four, 0 leaves the top one, 3 and 9 leave all. The rows share one pile, so a
    // call also has to lift earlier flags.
    const std::vector<Case> cases{
        {-1, {true, true, true, true}},
        {0, {true, true, true, false}},
        {3, {false, false, false, false}},
        {9, {false, false, false, false}},
    };
    SlotImpl* slot = Column(1);
    Deal(*slot, 10, 4, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reverse_index);
        slot->DisableCardByReverseIndex(c.reverse_index);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(slot->GetCardByIndex(i)->isDisable(), c.disabled[static_cast<size_t>(i)]);
    }
}

// Several changes in one frame give one layout pass at the next tick; the shrink sees the
// disabled flags of this change.
TEST_F(SlotTest, OneLayoutPassPerChangedTick) {
    SlotImpl* slot = Column(1);
    slot->SetCheckDisableCard(true);
    slot->SetCheckResizeSlot(true);
    int asked = 0;
    slots_->onDisableReverseIndex.Add([&](int uid) {
        EXPECT_EQ(uid, 1);
        ++asked;
        return 0;
    });
    // A long face-up column far down the screen overflows.
    slot->SetPosition({0.f, -4.f, 0.f});
    Deal(*slot, 10, 12, 0);
    // Ids 10 to 21 were dealt; removing 21 and 20 leaves ten cards, and these changes share one
    // pass with the deal.
    slot->DetachCard(21);
    slot->DetachCard(20);
    EXPECT_EQ(asked, 0);  // nothing is laid out before the tick
    Tick();
    EXPECT_EQ(asked, 1);
    // The shrink is taken from the gaps of disabled cards alone; the step for open cards is not
    // reduced.
    EXPECT_GT(slot->disableOffset(), 0.f);  // all but the top card are disabled
    EXPECT_EQ(slot->openOffset(), 0.f);
    // Every card slid to its shrunk fan place.
    for (int i = 0; i < slot->GetCountOfCard(); ++i) {
        const Card* c = slot->GetCardByIndex(i);
        EXPECT_NEAR(c->localPosition().y, slot->GetCardLocalPositionByIndex(i).y, 1e-5);
    }
    // The top card's bottom edge sits on the view's bottom edge.
    const float bottom = (slot->position().y + slot->GetCardAtLast()->localPosition().y) * 100.f - 90.f;
    EXPECT_NEAR(bottom, -640.f, 1e-2);
    // Nothing changed since the last tick, so the handler is not asked again.
    Tick();
    EXPECT_EQ(asked, 1);
}

TEST_F(SlotTest, WithoutDisableCheckNothingIsDisabled) {
    SlotImpl* slot = Column(1);
    Deal(*slot, 10, 3, 0);
    Tick();
    for (Card* c : slot->GetCardListAll()) EXPECT_FALSE(c->isDisable());
}

TEST_F(SlotTest, MissingDisableHandlerDisablesAllOnce) {
    engine::ScopedLogCapture capture;
    SlotImpl* slot = Column(1);
    slot->SetCheckDisableCard(true);
    Deal(*slot, 10, 3, 0);
    Tick();
    // With the check on but no handler to ask, the pass disables all cards, as a reverse index of
    // -1 would.
    for (Card* c : slot->GetCardListAll()) EXPECT_TRUE(c->isDisable());
    Deal(*slot, 20, 1, 0);
    Tick();
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Warn), 1u);
}

TEST_F(SlotTest, ColliderReachesTwoStepsPastTheTop) {
    SlotImpl* slot = Column(1);
    slot->SetCheckDisableCard(true);
    // 9 is past the bottom of a five-card pile, so no card is disabled.
    slots_->onDisableReverseIndex.Add([](int) { return 9; });
    Deal(*slot, 10, 5, 3);
    Tick();
    const SlotObject* o = slot->slotObject();
    // The reach of 2.4 is added to the height of 1.8 to give 4.2, and the centre moves down by
    // half the reach, 1.2, which keeps the top edge in place.
    EXPECT_NEAR(o->heightOfCollider(), 2.4f, 1e-5);
    EXPECT_NEAR(o->colliderSize().x, 1.3f, 1e-5);
    EXPECT_NEAR(o->colliderSize().y, 4.2f, 1e-5);
    EXPECT_NEAR(o->colliderOffset().y, -1.2f, 1e-5);
    // A new size keeps the reach.
    slot->SetSlotSize({130.f, 180.f});
    EXPECT_NEAR(o->colliderSize().y, 4.2f, 1e-5);
    EXPECT_NEAR(o->scale().x, 0.5f, 1e-5);
}

TEST_F(SlotTest, OrientationPicksIntervalsAndMarksResizingPiles) {
    SlotImpl* slot = slots_->CreateSlot(1, 1, SlotGroupType::Play);
    const SlotObject* o = slot->slotObject();
    EXPECT_EQ(o->openInterval(), (engine::Vector2{0, 28}));
    slot->ChangeOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(o->openInterval(), (engine::Vector2{0, 34}));
    EXPECT_EQ(o->closeInterval(), (engine::Vector2{0, 14}));
    // A new orientation swaps the intervals at once, but marks the pile for a layout pass only
    // when resizing is checked.
    EXPECT_FALSE(slot->isChanged());
    slot->SetCheckResizeSlot(true);
    slot->ChangeOrientation(engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(slot->isChanged());
}

TEST_F(SlotTest, FadesAndDropsOnTheSceneObject) {
    SlotImpl* slot = Column(1);
    SlotObject* o = slot->slotObject();
    slot->PlayFadeOut();
    // Fades take effect without a tick here; fully shown is an alpha of 0.1, not 1.
    EXPECT_EQ(o->bgAlpha(), 0.f);
    slot->PlayFadeIn();
    EXPECT_FLOAT_EQ(o->bgAlpha(), 0.1f);
    int drops = 0;
    int taps = 0;
    slots_->onDropCard.Add([&](Slot& s, Card&) {
        EXPECT_EQ(&s, slot);
        ++drops;
    });
    slots_->onSelectSlot.Add([&](Slot&) { ++taps; });
    Card* card = cards_->CreateCard(50, 1, 1, 1);
    // A drop without a card is ignored, so only the second call raises the event.
    o->OnDrop(nullptr);
    o->OnDrop(card);
    o->OnSelect();
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(SlotTest, OutlineShowsTheGroupPictureFaintAndFollowsSizeShowAndFades) {
    struct Case {
        SlotGroupType group;
        const char* picture;
    };
    const Case cases[] = {{SlotGroupType::Play, "slot_play_empty"},
                          {SlotGroupType::Deck, "slot_deck"},
                          {SlotGroupType::Trash, "slot_trash"}};
    int uid = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        SlotImpl* slot = slots_->CreateSlot(uid++, 1, c.group);
        engine::Object* bg = slot->slotObject()->object().FindChild("Bg");
        ASSERT_NE(bg, nullptr);
        auto* renderer = bg->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_TRUE(renderer->sprite().has_value());
        const auto expected = engine::Sprite::FromAtlas(resources_, "Art/Table/table", c.picture);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(*renderer->sprite(), *expected);
        EXPECT_FLOAT_EQ(renderer->color().a, 0.1f);
        EXPECT_TRUE(bg->activeSelf());

        // The template is 260 x 360 design pixels over 200 x 280 pixels of art.
        slot->SetSlotSize({130.f, 180.f});
        // The pile scale 130 / 260 = 0.5 multiplies the art scale 1.3, giving 0.65 across and
        // about 0.643 down.
        EXPECT_NEAR(bg->transform().localScale().x, 0.5f * 260.f / 200.f, 1e-5);
        EXPECT_NEAR(bg->transform().localScale().y, 0.5f * 360.f / 280.f, 1e-5);

        slot->PlayFadeOut();
        EXPECT_EQ(renderer->color().a, 0.f);
        slot->PlayFadeIn();
        EXPECT_FLOAT_EQ(renderer->color().a, 0.1f);
        // Showing and hiding switches the object itself, apart from the alpha that the fades use.
        slot->ShowSlotBg(false);
        EXPECT_FALSE(bg->activeSelf());
        slot->ShowSlotBg(true);
        EXPECT_TRUE(bg->activeSelf());
    }
}

}  // namespace
}  // namespace Client::Object
