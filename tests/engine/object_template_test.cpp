/*
 * Checks that a JSON description of an object tree can be parsed once and instantiated many times,
 * with components, field values and links between components. Each instance must own its data and
 * point into its own tree. Bad data is logged and skipped where the rest can still be used, and
 * loading through the resources shares one parsed template.
 */
#include "engine/object_template.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "test_folder.h"

namespace engine {
namespace {

// A reference is written as a child path, a colon and a component type.
// "View/Content:RectTransform" is the RectTransform on Content, two levels below List, so it can
// be resolved only when the whole tree is there.
constexpr const char* kList = R"({
  "name": "List", "position": [1, 2, 0],
  "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 300]}},
                 {"type": "ScrollRect", "fields": {"horizontal": false},
                  "refs": {"content": "View/Content:RectTransform"}}],
  "children": [{"name": "View", "components": [{"type": "RectTransform"}],
                "children": [{"name": "Content", "components": [{"type": "RectTransform",
                                                                 "fields": {"sizeDelta": [0, 900]}}]}]},
               {"name": "Card", "scale": [0.5, 1, 1], "active": false,
                "components": [{"type": "BoxCollider2D", "fields": {"size": [1, 1.5], "offset": [0, -0.75]}},
                               {"type": "SpriteRenderer", "fields": {"sortingOrder": 1100, "color": [1, 0, 0, 1]}}]}]
})";

TEST(ObjectTemplateTest, InstancesAreIndependentWithInternalReferencesRemapped) {
    World world;
    // A scene exists before anything is instantiated, so the new objects have one to belong to.
    world.CreateScene("main");
    auto tpl = ObjectTemplate::Parse(kList, "list");
    ASSERT_TRUE(tpl);
    Object* a = tpl->Instantiate(world);
    Object* b = tpl->Instantiate(world);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().localPosition(), (Vector3{1.f, 2.f, 0.f}));
    auto* scroll_a = a->GetComponent<ScrollRect>();
    auto* scroll_b = b->GetComponent<ScrollRect>();
    ASSERT_TRUE(scroll_a && scroll_b);
    EXPECT_FALSE(scroll_a->horizontal);
    // Each scroll rect must point at the content of its own copy. A link shared between instances
    // would make b scroll the content of a.
    EXPECT_EQ(scroll_a->content.get(), a->FindChild("View/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll_b->content.get(), b->FindChild("View/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll_a->content->sizeDelta(), (Vector2{0.f, 900.f}));

    Object* card = a->FindChild("Card");
    ASSERT_TRUE(card);
    // The template sets "active" to false, yet the child is still found by its path and its
    // components can be read.
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(card->GetComponent<BoxCollider2D>()->offset(), (Vector2{0.f, -0.75f}));
    EXPECT_EQ(card->GetComponent<SpriteRenderer>()->sortingOrder(), 1100);
    // Changes are made to a only, and b must go on showing the template's 1100 and 900.
    card->GetComponent<SpriteRenderer>()->SetSortingOrder(7);
    a->FindChild("View/Content")->GetComponent<RectTransform>()->SetSizeDelta({1.f, 1.f});
    EXPECT_EQ(b->FindChild("Card")->GetComponent<SpriteRenderer>()->sortingOrder(), 1100);
    EXPECT_EQ(scroll_b->content->sizeDelta(), (Vector2{0.f, 900.f}));
    // Sweeping destroyed objects must leave live instances alone, so a still has its component
    // afterwards.
    world.FreeDestroyed();
    EXPECT_TRUE(a->GetComponent<ScrollRect>());
}

TEST(ObjectTemplateTest, BadDataLogsAndKeepsTheRest) {
    World world;
    world.CreateScene("main");
    ScopedLogCapture capture;
    // Text that is not complete JSON gives no template at all, while the faulty entries below cost
    // only themselves.
    EXPECT_FALSE(ObjectTemplate::Parse("[1, 2", "broken"));
    auto tpl = ObjectTemplate::Parse(R"({"name": "X", "components": [{"type": "NoSuchType"}, {"fields": {}},
        {"type": "ScrollRect", "refs": {"content": "Missing:RectTransform"}}]})", "partial");
    ASSERT_TRUE(tpl);
    Object* x = tpl->Instantiate(world);
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->GetComponent<ScrollRect>());
    // The component is still created when its reference leads nowhere; the reference is just left
    // null, so users of `content` have to allow for that.
    EXPECT_EQ(x->GetComponent<ScrollRect>()->content.get(), nullptr);
    // At least four errors are due: the broken JSON, the unknown component type, the component
    // without a type, and the unresolved reference. The test sets only a lower bound.
    EXPECT_GE(capture.sink().Count(LogLevel::Error), 4u);
}

TEST(ObjectTemplateTest, LoadsThroughTheResourceCache) {
    testing::TestFolder folder;
    folder.Write("Prefabs/list.tpl.json", kList);
    Resources resources(folder.path());
    // The name is given without its ending; the file on disk is "Prefabs/list.tpl.json".
    auto first = ObjectTemplate::Load(resources, "Prefabs/list");
    ASSERT_TRUE(first);
    // The second load must give back the same template and not a newly parsed equal one.
    EXPECT_EQ(first, ObjectTemplate::Load(resources, "Prefabs/list"));
    EXPECT_FALSE(ObjectTemplate::Load(resources, "Prefabs/none"));
}

}  // namespace
}  // namespace engine
