/*
 * Drives slot groups through their manager on a small scene: groups lay out their piles per screen
 * orientation and left mode, answer questions over the cards of all piles, and have to cope with
 * piles that are torn down first. Tests create groups by row id, then piles with consecutive ids,
 * and call Refresh where they need positions and orders laid out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "table/slot_group_manager.h"
#include "tests/table/table_fixture.h"

namespace Client::Object {
namespace {

class SlotGroupTest : public Testing::TableTest {
protected:
    // The group manager joins the scene before InitTable and is started after it; the destructor
    // shuts it down before the base fixture goes.
    SlotGroupTest() {
        groups_ = world_.CreateObjectIn(scene_, "Groups")->AddComponent<SlotGroupManager>();
        InitTable();
        groups_->Init();
    }
    ~SlotGroupTest() override { groups_->UnInit(); }

    // Piles are numbered upwards from first_uid. The new group is used unchecked, so id has to be
    // unused: a duplicate gives null.
    SlotGroupImpl* Group(int id, SlotGroupType type, int piles, int first_uid) {
        SlotGroupImpl* group = groups_->CreateSlotGroup(id, type);
        for (int i = 0; i < piles; ++i) group->CreateSlot(first_uid + i, 1);
        return group;
    }

    // Listed by pile index, so a mirrored row differs from an unmirrored one even when it is
    // centred.
    std::vector<float> Xs(const SlotGroup& group) const {
        std::vector<float> xs;
        for (int i = 0; i < group.GetCountOfSlot(); ++i) {
            xs.push_back(static_cast<const SlotImpl*>(group.GetSlotByIndex(i))->slotObject()->localPosition().x);
        }
        return xs;
    }

    SlotGroupManager* groups_ = nullptr;
};

TEST_F(SlotGroupTest, LayoutOrdersAndSizesPerOrientation) {
    SlotGroupImpl* play = Group(2, SlotGroupType::Play, 10, 100);
    play->SetStartOrder(100);
    play->SetAscendingOrder(false);
    SlotGroupImpl* deck = Group(1, SlotGroupType::Deck, 5, 200);
    deck->SetStartOrder(200);
    play->Refresh();
    deck->Refresh();
    const auto xs = Xs(*play);
    EXPECT_NEAR(xs.front(), -3.15f, 1e-5);  // (64 + 6) px × -4.5
    EXPECT_NEAR(xs.back(), 3.15f, 1e-5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(play->GetSlotByIndex(i)->slotOrder(), 100);
    // Ascending is the default: five deck piles get 200, 400 up to 1000, while the play piles,
    // with it switched off, share 100.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(deck->GetSlotByIndex(i)->slotOrder(), 200 * (i + 1));
    EXPECT_EQ(play->GetSlotByIndex(0)->slotSize(), (engine::Vector2{64.f, 89.f}));
    // Piles sit under the active layout.
    EXPECT_EQ(play->GetSlotByIndex(0)->transformObject()->parent(), &play->slotGroupObject()->activeOrientationObject()->object());

    // LandscapeRight is served by the LandscapeLeft layout. The step grows to 80 + 8 = 88 px,
    // putting the first of ten piles at -3.96.
    groups_->ChangeOrientation(engine::ScreenOrientation::LandscapeRight);
    EXPECT_EQ(play->GetSlotByIndex(3)->slotSize(), (engine::Vector2{80.f, 111.f}));
    EXPECT_NEAR(Xs(*play).front(), -(80.f + 8.f) * 4.5f / 100.f, 1e-5);
    EXPECT_EQ(play->slotGroupObject()->currOrientation(), engine::ScreenOrientation::LandscapeLeft);
    // An orientation without a layout of its own reduces to portrait.
    groups_->ChangeOrientation(engine::ScreenOrientation::Unknown);
    EXPECT_EQ(play->slotGroupObject()->currOrientation(), engine::ScreenOrientation::Portrait);
}

TEST_F(SlotGroupTest, LeftModeMirrorsOnlyEnabledLayoutsButAlwaysTheAnchor) {
    SlotGroupImpl* deck = Group(1, SlotGroupType::Deck, 5, 200);
    SlotGroupImpl* play = Group(2, SlotGroupType::Play, 10, 100);
    deck->Refresh();
    play->Refresh();
    const auto deck_before = Xs(*deck);
    const auto play_before = Xs(*play);
    groups_->ChangeLeftMode(true);
    const auto deck_after = Xs(*deck);
    for (size_t i = 0; i < deck_before.size(); ++i) EXPECT_NEAR(deck_after[i], -deck_before[i], 1e-5);
    // The play layout does not take part in left mode, so its piles stay, but its anchor still
    // flips.
    EXPECT_EQ(Xs(*play), play_before);
    EXPECT_TRUE(play->slotGroupObject()->activeOrientationObject()->anchor()->reverseX());
    // Left mode survives an orientation change.
    groups_->ChangeOrientation(engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(deck->slotGroupObject()->activeOrientationObject()->isLeftMode());
}

TEST_F(SlotGroupTest, CardQueriesOverPiles) {
    SlotGroupImpl* play = Group(2, SlotGroupType::Play, 3, 100);
    EXPECT_EQ(play->GetCardNumberTypeOfCommonMax(), -1);  // no pile holds rank 0 yet
    const int counts[3] = {3, 1, 2};
    int uid = 1;
    std::vector<std::vector<Card*>> piles(3);
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < counts[p]; ++i) {
            // Spades: definition id 1 + rank.
            Card* c = cards_->CreateCard(uid++, 1 + i, 1, 1);
            play->GetSlotByIndex(p)->AttachCard(*c);
            piles[static_cast<size_t>(p)].push_back(c);
        }
    }
    // Cards are taken row by row across the piles, skipping those that have run out: ids 1, 4, 5,
    // then 2, 6, then 3.
    const std::vector<Card*> horizon{piles[0][0], piles[1][0], piles[2][0], piles[0][1], piles[2][1], piles[0][2]};
    EXPECT_EQ(play->GetCardListByHorizon(), horizon);
    EXPECT_EQ(play->GetCardListAll().size(), 6u);
    EXPECT_EQ(play->GetCardNumberTypeOfCommonMax(), 0);  // the middle pile holds rank 0 only
    EXPECT_EQ(play->GetCardOfFirstSlotAtLast(), piles[0][2]);

    SlotGroupImpl* trash = Group(3, SlotGroupType::Trash, 2, 300);
    const auto tops = trash->GetCardListAtSlotLast();
    ASSERT_EQ(tops.size(), 2u);
    // Empty piles keep a null entry, so the list index still matches the pile index and callers
    // have to check.
    EXPECT_EQ(tops[0], nullptr);
    EXPECT_TRUE(trash->IsAllEmptySlot());
    EXPECT_EQ(trash->GetCountOfEmptySlot(), 2);
    EXPECT_EQ(trash->GetSlotByIndex(-1), nullptr);
    EXPECT_EQ(trash->GetSlotByReverseIndex(0), trash->GetSlotAtLast());

    EXPECT_TRUE(groups_->GetCardListBySlotGroupType(SlotGroupType::Free).empty());
    EXPECT_EQ(groups_->GetCardListBySlotGroupType(SlotGroupType::Play).size(), 6u);
}

TEST_F(SlotGroupTest, EmptyGroupAnswers) {
    SlotGroupImpl* group = groups_->CreateSlotGroup(2, SlotGroupType::Play);
    // With no piles at all nothing limits the result, so it is 12, not -1 as with empty piles.
    EXPECT_EQ(group->GetCardNumberTypeOfCommonMax(), 12);
    EXPECT_TRUE(group->IsAllEmptySlot());
    EXPECT_EQ(group->GetCardOfFirstSlotAtLast(), nullptr);
    EXPECT_EQ(group->GetSlotAtLast(), nullptr);
}

TEST_F(SlotGroupTest, GroupsOutliveTheirPilesSafely) {
    SlotGroupImpl* play = Group(2, SlotGroupType::Play, 4, 100);
    Group(1, SlotGroupType::Deck, 2, 200);
    std::vector<int> destroyed;
    slots_->onDestroySlot.Add([&](Slot& s) { destroyed.push_back(s.uniqueID()); });
    // The next deal tears down cards, piles, then groups.
    cards_->Init();
    slots_->Init();
    EXPECT_EQ(destroyed.size(), 6u);
    // The group has dropped its destroyed piles, so lookups and Refresh still work on it until
    // groups_->Init removes the group itself; that raises no further pile events.
    EXPECT_EQ(play->GetCountOfSlot(), 0);
    EXPECT_EQ(play->GetSlotByUniqueID(100), nullptr);
    play->Refresh();
    groups_->Init();
    EXPECT_EQ(destroyed.size(), 6u);
    EXPECT_EQ(groups_->GetCountOfSlotGroup(), 0);
}

TEST_F(SlotGroupTest, BadGroupsAreRefusedOrBare) {
    engine::ScopedLogCapture capture;
    ASSERT_NE(groups_->CreateSlotGroup(2, SlotGroupType::Play), nullptr);
    // The first group with a row id stays; a second one is refused with null.
    EXPECT_EQ(groups_->CreateSlotGroup(2, SlotGroupType::Play), nullptr);
    // No row: a bare group without a layout still takes piles under its own object.
    SlotGroupImpl* bare = groups_->CreateSlotGroup(77, SlotGroupType::Free);
    ASSERT_NE(bare, nullptr);
    Slot* slot = bare->CreateSlot(500, 1);
    ASSERT_NE(slot, nullptr);
    bare->Refresh();
    EXPECT_EQ(slot->slotSize(), (engine::Vector2{0.f, 0.f}));
    EXPECT_EQ(slot->transformObject()->parent(), &bare->slotGroupObject()->object());
    EXPECT_GE(capture.sink().Count(engine::LogLevel::Error), 2u);
    // Unique ids are separate from row ids and follow creation: the group of row 2 came first, so
    // it is found under 1.
    EXPECT_EQ(groups_->GetSlotGroupByUniqueID(1)->slotGroupType(), SlotGroupType::Play);
}

}  // namespace
}  // namespace Client::Object
