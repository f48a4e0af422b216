/*
 * Checks the table's layout templates without looking at a drawn picture. Two plain tests do
 * arithmetic on the template values and look up the builder paths. The parameterised test builds
 * the real groups on a screen with given insets, lets the layout run, and turns each pile into a
 * pixel rectangle to compare with the safe area and with the other groups. SetUp has to fix the
 * screen, its insets and the orientation before it creates groups, and the order in which it
 * creates them is the order the test reads them in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/base/resolution.h"
#include "core/data/definition_data_manager.h"
#include "engine/camera.h"
#include "engine/headless/harness.h"
#include "engine/screen.h"
#include "table/card_manager.h"
#include "table/game_root.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_group_templates.h"
#include "table/slot_manager.h"
#include "table/table_templates.h"

namespace Client::Object {
namespace {

// The shipped layout values: a 40-card column fits at minimum steps, the open step shows the
// card's rank band, and no size is zero.
TEST(TableTemplatesTest, LayoutValuesFitTheTable) {
    const SlotTemplateValues slot;
    // Pairs a layout with the height of the table in design pixels. The open step is listed
    // separately because it comes from the slot template, not from the group layout.
    struct Case {
        const SlotGroupLayoutValues* layout;
        float open_step;
        float real_height;
    };
    const auto& play = SlotGroupTemplateValues::Play();
    // The room below a pile grows with the height, so for each layout the smallest height, 960 in
    // portrait and 590 in landscape, is the tightest case.
    const Case cases[] = {
        {&play.portrait, slot.open_interval.y, 960.f},  {&play.portrait, slot.open_interval.y, 1280.f},
        {&play.portrait, slot.open_interval.y, 1560.f}, {&play.landscape, slot.landscape_open_interval.y, 590.f},
        {&play.landscape, slot.landscape_open_interval.y, 720.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.real_height);
        const engine::Vector2 size = c.layout->layout.slot_size;
        // Anchored at the top edge: the pile's centre sits offset.y below it.
        const float pile_y = c.real_height / 2.f + c.layout->anchor_offset.y;
        // Heights are measured from the table's centre, y up, so this is the distance from the
        // bottom edge to the pile's top. With a height of 960, an offset of -300 and a pile 180
        // high, pile_y is 180 and the room is 480 + 180 + 90 = 750.
        const float room = c.real_height / 2.f + pile_y + size.y / 2.f;
        // Forty cards need one full card plus 39 steps of 10. For a card 180 high that is 570.
        EXPECT_GE(room, size.y + 10.f * 39.f);
        // The share of a covered card that stays visible: a step of 60 on a card 180 high gives
        // 0.33 and passes, while 50 gives 0.28 and fails.
        EXPECT_GE(c.open_step / size.y, 0.30f);
    }
    for (const auto* g : {&SlotGroupTemplateValues::Deck(), &play, &SlotGroupTemplateValues::Trash()}) {
        for (const auto* l : {&g->portrait, &g->landscape}) {
            EXPECT_GT(l->layout.slot_size.x, 0.f);
            EXPECT_GT(l->layout.slot_size.y, 0.f);
        }
    }
    EXPECT_GT(slot.original_size.x, 0.f);
    EXPECT_GT(CardTemplateValues{}.original_size.y, 0.f);
}

// Tests only that a builder is registered under each path; no builder is run. The strings must
// match the registered keys exactly.
TEST(TableTemplatesTest, DefinitionPathsResolve) {
    const auto& builders = TableTemplates::Builders();
    for (const char* path : {"Templates/Table/card", "Templates/Table/slot", "Templates/Table/deck_group",
                             "Templates/Table/play_group", "Templates/Table/trash_group"}) {
        EXPECT_TRUE(builders.contains(path)) << path;
    }
}

// The whole table laid out by the group templates on a screen with unsafe borders: every pile lies
// inside the safe area and no two groups overlap, in both orientations and either hand.
struct TableShape {
    const char* name;
    int width;
    int height;
    // Borders in screen pixels that the piles must keep out of. An empty value leaves the whole
    // screen usable.
    engine::ScreenInsets insets;
    bool left_hand;
};

void PrintTo(const TableShape& shape, std::ostream* os) { *os << shape.name; }

// Unlike a fixture with a separate build step, this one does all its work in SetUp. If an ASSERT
// fails there, GoogleTest skips the test body but still runs TearDown.
class TableTemplatesLayoutTest : public ::testing::TestWithParam<TableShape> {
protected:
    // A pile's or group's rectangle in screen pixels, origin bottom left.
    struct Box {
        float left, bottom, right, top;
        // Grows this box to the smallest one that holds both. It must start from a real pile's
        // box, since a zeroed one would drag the screen's corner into the union.
        void Add(const Box& b) {
            left = std::min(left, b.left);
            bottom = std::min(bottom, b.bottom);
            right = std::max(right, b.right);
            top = std::max(top, b.top);
        }
        // As a friend defined inside the class, it is found only through its Box argument, so it
        // is called without a qualifier.
        friend std::string Text(const Box& b) {
            return "[" + std::to_string(b.left) + ", " + std::to_string(b.bottom) + " .. " + std::to_string(b.right) +
                   ", " + std::to_string(b.top) + "]";
        }
        // Sharing more than `slack` pixels each way: groups that only touch do not overlap.
        bool Overlaps(const Box& b, float slack) const {
            // Both axes must overlap by more than the slack. With a slack of 1, spans 0 to 100 and
            // 99 to 200 share one pixel and do not count; had the second begun at 98 they would,
            // provided the boxes also overlap vertically.
            return left + slack < b.right && b.left + slack < right && bottom + slack < b.top && b.bottom + slack < top;
        }
    };

    void SetUp() override {
        const TableShape shape = GetParam();
        engine::headless::Harness::Config config;
        config.width = shape.width;
        config.height = shape.height;
        config.trace_updates = false;
        config.resources_root = SPIDER_RESOURCE_DIR;
        harness_ = std::make_unique<engine::headless::Harness>(config);
        screen_ = std::make_unique<engine::Screen>(shape.width, shape.height);
        // The insets are set and applied before the screen becomes current and before any
        // component exists, so the first layout already works with the reduced area.
        screen_->SetInsets(shape.insets);
        screen_->ApplyChanges();
        engine::Screen::SetCurrent(screen_.get());
        engine::World& world = harness_->world();
        engine::Scene& scene = world.CreateScene("game");
        world.SetActiveScene(&scene);
        definitions_.Init();
        definitions_.Load();
        engine::Object* eye = world.CreateObjectIn(scene, "Camera");
        eye->SetTag(engine::Camera::kMainTag);
        camera_ = eye->AddComponent<engine::Camera>();
        resolution_ = world.CreateObjectIn(scene, "Resolution")->AddComponent<Client::Base::Resolution>();
        resolution_->SetTargetCamera(camera_);
        GameRoot::Create(world, scene);
        engine::Object* registries = world.CreateObjectIn(scene, "Registries");
        cards_ = registries->AddComponent<CardManager>();
        slots_ = registries->AddComponent<SlotManager>();
        groups_ = registries->AddComponent<SlotGroupManager>();
        harness_->Step(2);  // the screen model settles

        const engine::ScreenOrientation orientation = resolution_->currOrientation();
        cards_->Init();
        slots_->Init();
        groups_->Init();
        slots_->ChangeOrientation(orientation);
        groups_->ChangeOrientation(orientation);
        // The Spider table: five stock piles, ten columns, eight foundations.
        const std::pair<SlotGroupType, int> kinds[] = {
            {SlotGroupType::Deck, 5}, {SlotGroupType::Play, 10}, {SlotGroupType::Trash, 8}};
        int group_id = 0;
        int slot_uid = 0;
        // Creation order matters: the test takes groups[0] as the stock. Pile ids run on across
        // groups, giving 1 to 5 for the stock, 6 to 15 for the columns and 16 to 23 for the
        // foundations.
        for (const auto& [type, count] : kinds) {
            SlotGroupImpl* group = groups_->CreateSlotGroup(++group_id, type);
            ASSERT_NE(group, nullptr);
            for (int i = 0; i < count; ++i) group->CreateSlot(++slot_uid, 1);
            group->Refresh();
            groups.push_back(group);
        }
        // Set for right-handed shapes as well, and after the groups exist, so this also covers
        // switching a table that is already laid out. The steps that follow let the change reach
        // the pile positions before they are read.
        groups_->ChangeLeftMode(shape.left_hand);
        slots_->ChangeLeftMode(shape.left_hand);
        harness_->Step(2);
    }

    // The managers are shut down while their world is still alive, then the harness goes. The
    // global screen pointer is cleared before the fixture frees screen_.
    void TearDown() override {
        if (cards_) cards_->UnInit();
        if (groups_) groups_->UnInit();
        if (slots_) slots_->UnInit();
        if (harness_) harness_->world().FreeDestroyed();
        harness_.reset();
        engine::Screen::SetCurrent(nullptr);
        definitions_.UnInit();
    }

    Box PileBox(const Slot& slot) const {
        const engine::Vector2 screen = screen_->size();
        const engine::Vector2 centre = camera_->WorldToScreenPoint(slot.position(), screen);
        // Design pixels to world units, then world units to screen pixels.
        const float pixels_per_world = screen.y / (2.f * camera_->orthographicSize());
        // The leading 0.5 turns the full size into a half size. For example, at 100 design pixels
        // per unit and an orthographic size of 6.4, a screen 1920 high has 150 pixels per unit, so
        // a pile 130 wide gets a half width of 130 * 0.5 / 100 * 150 = 97.5.
        const engine::Vector2 half = slot.slotSize() * (0.5f / resolution_->pixelsPerUnit() * pixels_per_world);
        return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y};
    }

    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<engine::Screen> screen_;
    Data::DefinitionDataManager definitions_;
    engine::Camera* camera_ = nullptr;
    Client::Base::Resolution* resolution_ = nullptr;
    CardManager* cards_ = nullptr;
    SlotManager* slots_ = nullptr;
    SlotGroupManager* groups_ = nullptr;
    // Borrowed pointers in creation order; the test pairs them by index with the boxes it
    // computes.
    std::vector<SlotGroup*> groups;
};

TEST_P(TableTemplatesLayoutTest, PilesStayInTheSafeAreaAndGroupsApart) {
    const TableShape shape = GetParam();
    // Landscape and portrait use different layouts, so a wrong orientation would test the wrong
    // values. The check stops the test before it measures anything.
    ASSERT_EQ(resolution_->currOrientation(), shape.width > shape.height ? engine::ScreenOrientation::LandscapeLeft
                                                                         : engine::ScreenOrientation::Portrait);
    const engine::Rect safe = screen_->safeArea();
    constexpr float kSlack = 1.f;  // a rounding pixel
    std::vector<Box> group_boxes;
    for (const SlotGroup* group : groups) {
        // The first pile is dereferenced next to seed the union, so an empty group has to stop the
        // test here.
        ASSERT_GT(group->GetCountOfSlot(), 0);
        Box all = PileBox(*group->GetSlotAtFirst());
        for (int i = 0; i < group->GetCountOfSlot(); ++i) {
            const Slot& slot = *group->GetSlotByIndex(i);
            const Box b = PileBox(slot);
            SCOPED_TRACE("group " + std::to_string(group->slotGroupID()) + " pile " + std::to_string(slot.uniqueID()));
            EXPECT_GE(b.left, safe.x - kSlack);
            EXPECT_LE(b.right, safe.x + safe.width + kSlack);
            EXPECT_GE(b.bottom, safe.y - kSlack);
            EXPECT_LE(b.top, safe.y + safe.height + kSlack);
            all.Add(b);
        }
        group_boxes.push_back(all);
    }
    for (size_t a = 0; a < group_boxes.size(); ++a) {
        // Starting at a + 1 compares each pair once and no group with itself.
        for (size_t b = a + 1; b < group_boxes.size(); ++b) {
            EXPECT_FALSE(group_boxes[a].Overlaps(group_boxes[b], kSlack))
                << "groups " << groups[a]->slotGroupID() << " and " << groups[b]->slotGroupID() << ": "
                << Text(group_boxes[a]) << " and " << Text(group_boxes[b]);
        }
    }
    // The hand decides the side of the stock.
    const Box& stock = group_boxes[0];
    // For the left hand the whole stock, including its right edge, must lie in the left half of
    // the screen. For the right hand that edge must reach the middle or beyond.
    EXPECT_EQ(stock.right < screen_->size().x / 2.f, shape.left_hand);
}

// The shapes range from 4:3 to beyond 19:9 because width and height limit the layout in turn. Both
// orientations include left-handed tables, and those without insets check the layout against the
// full screen.
INSTANTIATE_TEST_SUITE_P(
    Screens, TableTemplatesLayoutTest,
    ::testing::Values(TableShape{"portrait_phone", 1080, 2340, {0.f, 0.f, 132.f, 63.f}, false},
                      TableShape{"portrait_phone_left_hand", 1080, 2340, {0.f, 0.f, 132.f, 63.f}, true},
                      TableShape{"portrait_16_9", 1080, 1920, {}, false},
                      TableShape{"portrait_tablet_left_hand", 1536, 2048, {0.f, 0.f, 40.f, 40.f}, true},
                      TableShape{"landscape_phone", 2340, 1080, {132.f, 132.f, 0.f, 63.f}, false},
                      TableShape{"landscape_phone_left_hand", 2340, 1080, {132.f, 132.f, 0.f, 63.f}, true},
                      TableShape{"landscape_16_9", 1920, 1080, {}, false},
                      TableShape{"landscape_iphone", 2532, 1170, {141.f, 141.f, 0.f, 63.f}, false},
                      TableShape{"landscape_20_9", 2400, 1080, {132.f, 132.f, 0.f, 63.f}, false},
                      TableShape{"landscape_4_3", 1600, 1200, {}, false},
                      TableShape{"landscape_tablet_left_hand", 2048, 1536, {40.f, 40.f, 0.f, 40.f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Client::Object
