/*
 * Builds small worlds, turns them into draw lists and checks what is drawn, in which order and
 * where on the screen. A fixture owns the world, one scene and its main camera, and has helpers
 * that add sprites, canvases and UI nodes. The ordering tests compare a trace of names and sorting
 * orders, while the geometry and text tests read the draw commands directly. Nothing is drawn to
 * pixels and no frame is stepped.
 */
#include "engine/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/sorting_group.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"

namespace engine {
namespace {

using Trace = std::vector<std::pair<std::string, int64_t>>;

class DrawListTest : public ::testing::Test {
protected:
    // An orthographic half-height of 9.6 units on the 1920-pixel-high screen gives 960 / 9.6 = 100
    // pixels per world unit, which the corner test relies on.
    DrawListTest() : scene(world.CreateScene("main")) {
        Object* eye = world.CreateObjectIn(scene, "camera");
        eye->SetTag(Camera::kMainTag);
        eye->AddComponent<Camera>()->SetOrthographicSize(9.6f);
    }

    SpriteRenderer* Sprite(const std::string& name, int32_t order, Object* parent = nullptr) {
        Object* o = parent ? world.CreateObject(name, parent) : world.CreateObjectIn(scene, name);
        auto* r = o->AddComponent<SpriteRenderer>();
        // The method hides the class of the same name, but a name before :: is looked up among
        // types and namespaces only, so this still reaches the class.
        r->SetSprite(Sprite::WholeTexture("Cards/back", {100.f, 150.f}));
        r->SetSortingOrder(order);
        return r;
    }

    Object* CanvasRoot(const std::string& name, int32_t order) {
        Object* o = world.CreateObjectIn(scene, name);
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->SetSortingOrder(order);
        return o;
    }

    // No sprite is set on the image, yet the canvas test expects a command for it, so an empty
    // image still draws.
    Image* Node(const std::string& name, Object* parent) {
        Object* o = world.CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        return o->AddComponent<Image>();
    }

    Trace Build() {
        DrawList list;
        BuildDrawList(world, {1080.f, 1920.f}, list);
        return DrawTrace(list);
    }

    // Must stay above the scene reference: members are initialised in declaration order, and the
    // scene is created from this world.
    World world;
    Scene& scene;
};

// The group competes with its own order, 500, so both members land between c at 100 and a at 1100.
// The trace still shows each member's own order.
TEST_F(DrawListTest, SortingOrdersGroupsAndCreationTies) {
    Sprite("a", 1100);
    Sprite("b", 100);
    Sprite("c", 100);  // same order as b: creation decides
    Object* group = world.CreateObjectIn(scene, "group");
    group->AddComponent<SortingGroup>()->SetSortingOrder(500);
    Sprite("g-high", 2000000000, group);  // sorts inside the group only
    Sprite("g-low", -5, group);
    Sprite("hidden", 0)->SetSprite(std::nullopt);  // no sprite draws nothing
    Sprite("off", 0)->object().SetActive(false);
    EXPECT_EQ(Build(), (Trace{{"b", 100}, {"c", 100}, {"g-low", -5}, {"g-high", 2000000000}, {"a", 1100}}));
}

// The sign of a canvas's order picks its side of the world: -1 goes before the card. The canvas
// with order 10 still follows the card with order 100, so the two kinds of order are not compared.
// Within a canvas, a parent comes before its children, and a whole subtree before the next
// sibling.
TEST_F(DrawListTest, BackgroundCanvasesThenWorldThenOtherCanvases) {
    Object* top = CanvasRoot("top", 10);
    Object* back = CanvasRoot("back", -1);
    Object* front = CanvasRoot("front", 0);
    Node("top-image", top);
    Image* panel = Node("panel", front);
    Node("panel-child", &panel->object());
    Node("after-panel", front);
    Node("bg", back);
    Node("invisible", front)->SetAlpha(0.f);
    Sprite("card", 100);
    EXPECT_EQ(Build(), (Trace{{"bg", -1}, {"card", 100}, {"panel", 0}, {"panel-child", 0}, {"after-panel", 0},
                              {"top-image", 10}}));
    panel->object().SetAsLastSibling();
    const Trace t = Build();
    // Entries 0 and 1 are still bg and card, so entry 2 is the first image of the front canvas.
    EXPECT_EQ(t[2].first, "after-panel");
}

TEST_F(DrawListTest, SpriteCornersFollowTheTransformAndFlip) {
    SpriteRenderer* r = Sprite("card", 0);
    r->transform().SetPosition({1.f, 0.f, 0.f});
    r->transform().SetLocalScale({-2.f, 1.f, 1.f});
    DrawList list;
    BuildDrawList(world, {1080.f, 1920.f}, list);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& c = list.commands[0].corners;
    // 1 x 1.5 units at 100 px per unit, centred on (640, 960), mirrored in x.
    EXPECT_FLOAT_EQ(c[0].x, 740.f);
    // The x scale of -2 doubles the 100-pixel width and swaps the sides: 640 + 100 for corner 0
    // and 640 - 100 for corner 1.
    EXPECT_FLOAT_EQ(c[1].x, 540.f);
    EXPECT_FLOAT_EQ(c[0].y, 885.f);
    EXPECT_FLOAT_EQ(c[2].y, 1035.f);
}

TEST_F(DrawListTest, TextGlyphsFollowTheScaleOfTheirParents) {
    Object* root = CanvasRoot("root", 0);
    root->AddComponent<CanvasScaler>();  // 1080 x 1920
    Object* scaled = world.CreateObject("scaled", root);
    scaled->AddComponent<RectTransform>()->SetSizeDelta({600.f, 400.f});
    scaled->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
    for (Object* parent : {root, scaled}) {
        Object* o = world.CreateObject(parent == root ? "plain" : "small", parent);
        o->AddComponent<RectTransform>()->SetSizeDelta({400.f, 100.f});
        Text* text = o->AddComponent<Text>();
        text->SetFontSize(30);
        text->SetText(o->name());
    }
    struct Case {
        Vector2 screen;
        float plain, small;
    };
    // Font pixels are the font size times the canvas scale times the parents' scale. At half the
    // screen size, 30 * 0.5 = 15 for the plain text and 15 * 0.8 = 12 for the scaled one.
    for (const Case& c : {Case{{1080.f, 1920.f}, 30.f, 24.f}, Case{{540.f, 960.f}, 15.f, 12.f}}) {
        DrawList list;
        BuildDrawList(world, c.screen, list);
        ASSERT_EQ(list.commands.size(), 2u);
        for (const DrawCommand& cmd : list.commands) {
            EXPECT_NEAR(cmd.fontPixels, cmd.text == "plain" ? c.plain : c.small, 0.01f) << cmd.text << " at " << c.screen.x;
        }
    }
}

}  // namespace
}  // namespace engine
