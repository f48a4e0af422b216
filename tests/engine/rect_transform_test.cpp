/*
 * Builds small UI trees under a 1080x1920 canvas and compares the computed rectangles with
 * hand-worked pixels. The fixture makes the reference resolution equal to the screen, so the scale
 * is 1 and canvas units equal pixels until a test changes one of them. Tests add nodes with Node,
 * then read positions back through the node, the scaler or a ScrollRect. The current screen is
 * global state, set and cleared by the fixture.
 */
#include "engine/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "engine/screen.h"
#include "engine/scroll_rect.h"
#include "engine/world.h"

namespace engine {
namespace {

class RectTest : public ::testing::Test {
protected:
    // Members initialise in declaration order, so world must stay declared before scene, which
    // refers to an object world creates.
    RectTest() : scene(world.CreateScene("main")), screen(1080, 1920) {
        Screen::SetCurrent(&screen);
        root = world.CreateObjectIn(scene, "Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        scaler = root->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1080.f, 1920.f});
    }
    // The body runs before members are destroyed, so the global pointer is cleared while screen
    // still exists.
    ~RectTest() override { Screen::SetCurrent(nullptr); }

    // Anchors are fractions of the parent; size is a delta added to the anchor span, so it equals
    // the real size only where both anchors coincide.
    RectTransform* Node(const char* name, Object* parent, Vector2 amin, Vector2 amax, Vector2 pivot, Vector2 pos,
                        Vector2 size) {
        Object* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    World world;
    Scene& scene;
    Screen screen;
    Object* root;
    Canvas* canvas;
    CanvasScaler* scaler;
};

TEST_F(RectTest, RectTableOverAnchorsPivotAndParentSize) {
    struct Case {
        const char* name;
        Vector2 parent_size;
        Vector2 amin, amax, pivot, pos, size;
        Rect screen;  // expected, in pixels
        Vector2 rect_size;
    };
    // The 400x200 parent is centred on (540, 960) and covers x 340 to 740, y 860 to 1060.
    // Bottom-left at (10, 20) therefore lands on (350, 880). For the stretched row the span is the
    // whole parent: 400 - 20 = 380 wide and 200 - 40 = 160 high, centred, which again starts at
    // (350, 880).
    const Case cases[] = {
        {"centred", {400, 200}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}, {100, 50}},
        {"bottom-left corner", {400, 200}, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {350, 880, 100, 50}, {100, 50}},
        {"top-right, pivot top-right", {400, 200}, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {640, 1010, 100, 50}, {100, 50}},
        {"stretch with margins", {400, 200}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {350, 880, 380, 160}, {380, 160}},
        {"stretch x, pivot left", {400, 200}, {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {5, 0}, {0, 30}, {345, 945, 400, 30}, {400, 30}},
        {"small parent", {50, 50}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {515, 935, 50, 50}, {50, 50}},
    };
    for (const auto& c : cases) {
        // Parent: centred on the canvas (540, 960 in pixels).
        RectTransform* parent = Node("parent", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, c.parent_size);
        RectTransform* node = Node(c.name, &parent->object(), c.amin, c.amax, c.pivot, c.pos, c.size);
        EXPECT_EQ(node->screenRect(), c.screen) << c.name;
        EXPECT_EQ(node->size(), c.rect_size) << c.name;
        EXPECT_EQ(node->anchoredPosition(), c.pos) << c.name;
        EXPECT_EQ(node->canvas(), canvas);
        // Rows share one canvas, so the nodes of a row are removed before the next is built.
        world.Destroy(&parent->object());
        world.FreeDestroyed();
    }
}

TEST_F(RectTest, AMovedNodeReportsWhereItIsAlsoOnceBackWhereItWasPlaced) {
    RectTransform* node = Node("node", root, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0, -100}, {100, 100});
    const Vector3 placed = node->transform().localPosition();
    // The move goes through the transform, not through SetAnchoredPosition, so the anchored
    // position has to follow it: -100 + 300 = 200. Returning to the placed position must give -100
    // again and not a remembered 200.
    node->transform().SetLocalPosition(placed + Vector3{0.f, 300.f, 0.f});  // a tween or a scroll
    EXPECT_EQ(node->anchoredPosition(), (Vector2{0, 200}));
    node->transform().SetLocalPosition(placed);
    EXPECT_EQ(node->anchoredPosition(), (Vector2{0, -100}));
}

TEST_F(RectTest, SetSizeWithCurrentAnchorsKeepsAnchors) {
    RectTransform* parent = Node("parent", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    RectTransform* bar = Node("bar", &parent->object(), {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 10});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300.f);
    EXPECT_EQ(bar->size(), (Vector2{300.f, 10.f}));
    // The anchors span the parent's full 400, so a width of 300 needs a delta of 300 - 400 = -100.
    // Vertically the anchors coincide, and the delta 10 is the height itself.
    EXPECT_EQ(bar->sizeDelta(), (Vector2{-100.f, 10.f}));
    EXPECT_EQ(bar->anchorMax(), (Vector2{1.f, 0.f}));
}

TEST_F(RectTest, CanvasScalerMatchModes) {
    struct Case {
        CanvasScaler::MatchMode mode;
        float match;
        Vector2 screen;
        float scale;
    };
    // Each factor comes from screen width / 1080 and screen height / 1920. For 1920x1080 these are
    // 1.7778 and 0.5625: Expand takes the smaller, Shrink the larger. The Blend row has 0.5 and 2,
    // whose geometric mean is 1; a plain average would give 1.25.
    const Case cases[] = {
        {CanvasScaler::MatchMode::Expand, 0.f, {1080, 1920}, 1.f},
        {CanvasScaler::MatchMode::Expand, 0.f, {1920, 1080}, 0.5625f},  // landscape: height limits
        {CanvasScaler::MatchMode::Shrink, 0.f, {1920, 1080}, 1.7777778f},
        {CanvasScaler::MatchMode::Width, 0.f, {540, 1920}, 0.5f},
        {CanvasScaler::MatchMode::Height, 0.f, {540, 960}, 0.5f},
        {CanvasScaler::MatchMode::Blend, 0.5f, {540, 3840}, 1.f},  // sqrt(0.5 * 2)
    };
    for (const auto& c : cases) {
        scaler->SetMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.scale, 1e-5f) << static_cast<int>(c.mode);
    }
    // The reference resolution is read and written back exactly (a turn swaps it and restores it).
    const Vector2 before = scaler->referenceResolution();
    scaler->SetReferenceResolution({before.y, before.x});
    scaler->SetReferenceResolution({before.x, before.y});
    EXPECT_EQ(scaler->referenceResolution(), before);
    // One zero component is enough for refusal, and the previous value stays whole.
    scaler->SetReferenceResolution({0.f, 10.f});  // refused
    EXPECT_EQ(scaler->referenceResolution(), before);

    screen.SetSize(1920, 1080);
    screen.ApplyChanges();
    scaler->SetMatchMode(CanvasScaler::MatchMode::Expand);
    // The canvas measures the screen in its own units: 1080 / 0.5625 = 1920 high and about 3413
    // wide.
    EXPECT_EQ(canvas->size(), (Vector2{1920.f / 0.5625f, 1920.f}));
}

TEST_F(RectTest, NormalizedPositionOneShowsTheTopAndTheRightEnd) {
    RectTransform* view = Node("view", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 300});
    auto* scroll = view->object().AddComponent<ScrollRect>();
    // A vertical list 1000 tall, anchored to the top.
    RectTransform* list = Node("list", &view->object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    scroll->content = list;
    scroll->horizontal = false;
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.f, 1e-5f);  // top-anchored list starts at its top
    // A list of 1000 in a view of 300 has 700 units of travel. At 0 the bottom edges meet, at 1
    // the top edges; 0.25 leaves 175 units of list below the view.
    scroll->SetNormalizedPosition({0.f, 0.f});
    EXPECT_NEAR(list->screenRect().y, view->screenRect().y, 1e-3f);  // bottom shown
    scroll->SetNormalizedPosition({0.f, 1.f});
    EXPECT_NEAR(list->screenRect().yMax(), view->screenRect().yMax(), 1e-3f);  // top shown
    scroll->SetNormalizedPosition({0.f, 0.25f});
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-5f);

    // A horizontal strip 800 wide.
    RectTransform* strip = Node("strip", &view->object(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {800, 0});
    scroll->content = strip;
    scroll->horizontal = true;
    scroll->vertical = false;
    // The strip's left anchor and pivot put its left edge on the view's, which is position 0; the
    // other 600 units lie to the right.
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.f, 1e-5f);
    scroll->SetNormalizedPosition({1.f, 1.f});
    EXPECT_NEAR(strip->screenRect().xMax(), view->screenRect().xMax(), 1e-3f);  // right end shown
}

}  // namespace
}  // namespace engine
