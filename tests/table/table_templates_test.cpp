#include <gtest/gtest.h>

#include "table/slot_group_templates.h"
#include "table/table_templates.h"

namespace Client::Object {
namespace {

// The shipped layout values: a 40-card column fits at minimum steps, the open step shows the
// card's rank band, and no size is zero.
TEST(TableTemplatesTest, LayoutValuesFitTheTable) {
    const SlotTemplateValues slot;
    struct Case {
        const SlotGroupLayoutValues* layout;
        float open_step;
        float real_height;
    };
    const auto& play = SlotGroupTemplateValues::Play();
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
        const float room = c.real_height / 2.f + pile_y + size.y / 2.f;
        EXPECT_GE(room, size.y + 10.f * 39.f);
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

TEST(TableTemplatesTest, DefinitionPathsResolve) {
    const auto& builders = TableTemplates::Builders();
    for (const char* path : {"Templates/Table/card", "Templates/Table/slot", "Templates/Table/deck_group",
                             "Templates/Table/play_group", "Templates/Table/trash_group"}) {
        EXPECT_TRUE(builders.contains(path)) << path;
    }
}

}  // namespace
}  // namespace Client::Object
