/*
 * Checks which box colliders a world point hits, how a box follows its transform, and how the
 * camera converts between world units and pixels. The fixture places objects in one scene and
 * turns query results into names, so the expected hits read as lists. Boxes are axis-aligned in
 * world space and come from size, offset and the scale of the object and its parents. The numbers
 * are chosen so that each result can be worked out by hand.
 */
#include "engine/box_collider_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"

namespace engine {
namespace {

class ColliderTest : public ::testing::Test {
protected:
    ColliderTest() : scene(world.CreateScene("main")) {}

    // `size` is the local size, before any scale. The default box is 1 wide and 1.5 high around
    // the position.
    BoxCollider2D* Card(const std::string& name, Vector3 position, Vector2 size = {1.f, 1.5f}) {
        Object* o = world.CreateObjectIn(scene, name);
        o->transform().SetPosition(position);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        return c;
    }

    std::vector<std::string> Hits(Vector2 p) const {
        std::vector<std::string> names;
        for (BoxCollider2D* c : OverlapPointAll(world, p)) names.push_back(c->object().name());
        return names;
    }

    // Must stay ahead of `scene`, whose reference is taken from this world during construction.
    World world;
    Scene& scene;
};

TEST_F(ColliderTest, PointQueryTable) {
    Card("base", {0.f, 0.f, 0.f}, {2.f, 2.f});  // x, y in [-1, 1]
    BoxCollider2D* flipping = Card("flipping", {0.f, 0.f, 0.f}, {2.f, 2.f});
    flipping->transform().SetLocalScale({0.5f, 1.f, 1.f});  // x in [-0.5, 0.5]
    BoxCollider2D* offset = Card("offset", {3.f, 0.f, 0.f}, {1.f, 2.f});
    offset->SetOffset({0.f, -1.f});  // y in [-2, 0]
    // This card and the disabled and doomed ones lie on the origin, so the query at (0, 0) would
    // list any of them that was not filtered out.
    BoxCollider2D* inactive = Card("inactive", {0.f, 0.f, 0.f});
    inactive->object().SetActive(false);
    BoxCollider2D* disabled = Card("disabled", {0.f, 0.f, 0.f});
    disabled->SetEnabled(false);
    BoxCollider2D* doomed = Card("doomed", {0.f, 0.f, 0.f});
    // Covers x from -4 to -2. The negative scale would turn the width into -2 if its sign were
    // kept.
    BoxCollider2D* mirrored = Card("mirrored", {-3.f, 0.f, 0.f}, {2.f, 2.f});
    mirrored->transform().SetLocalScale({-1.f, 1.f, 1.f});
    world.Destroy(&doomed->object());  // out of the query at once, freed at frame end

    struct Case {
        Vector2 point;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {{0.f, 0.f}, {"base", "flipping"}},          // creation order
        {{0.75f, 0.f}, {"base"}},                    // outside the half-width box
        {{0.5f, 1.f}, {"base", "flipping"}},         // corner: boundary inclusive
        {{1.f, -1.f}, {"base"}},
        {{1.0001f, 0.f}, {}},
        {{3.f, -1.9f}, {"offset"}},                  // offset moves the box down
        {{3.f, 0.5f}, {}},
        {{-3.5f, 0.5f}, {"mirrored"}},               // negative scale keeps a positive box
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hits(c.point), c.hits) << c.point.x << "," << c.point.y;
    }
    // The query gives the same answer once the destroyed collider's memory is gone.
    world.FreeDestroyed();
    EXPECT_EQ(Hits({0.f, 0.f}), (std::vector<std::string>{"base", "flipping"}));
}

TEST_F(ColliderTest, WorldBoxFollowsParentScaleAndPosition) {
    Object* pile = world.CreateObjectIn(scene, "pile");
    pile->transform().SetPosition({10.f, 5.f, 0.f});
    pile->transform().SetLocalScale({2.f, 2.f, 1.f});
    Object* card = world.CreateObject("card", pile);
    card->transform().SetLocalPosition({1.f, 0.f, 0.f});
    auto* box = card->AddComponent<BoxCollider2D>();
    box->SetSize({1.f, 1.f});
    box->SetOffset({0.f, -0.5f});
    // The parent scale of 2 applies to the child's position, the offset and the size. The centre
    // is (10 + 2 * 1, 5 - 2 * 0.5) = (12, 4) and the size 2 x 2, so the lower left corner is (11,
    // 3).
    EXPECT_EQ(box->worldBounds(), (Rect{11.f, 3.f, 2.f, 2.f}));
}

TEST_F(ColliderTest, CameraConvertsBetweenWorldAndBottomLeftPixels) {
    Object* eye = world.CreateObjectIn(scene, "Main Camera");
    eye->SetTag(Camera::kMainTag);
    auto* cam = eye->AddComponent<Camera>();
    cam->SetOrthographicSize(9.6f);  // 100 px per unit on 1080x1920
    EXPECT_EQ(Camera::Main(world), cam);
    const Vector2 screen{1080.f, 1920.f};
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(screen), 100.f);
    // The screen centre is (540, 960) and y grows upwards: 540 + 1 * 100 = 640 and 960 - 2 * 100 =
    // 760.
    const Vector2 p = cam->WorldToScreenPoint({1.f, -2.f, 0.f}, screen);
    EXPECT_FLOAT_EQ(p.x, 640.f);
    EXPECT_FLOAT_EQ(p.y, 760.f);
    const Vector3 w = cam->ScreenToWorldPoint({0.f, 0.f}, screen);
    EXPECT_FLOAT_EQ(w.x, -5.4f);
    EXPECT_FLOAT_EQ(w.y, -9.6f);
    // Landscape: the height still shows 2 * orthographicSize units.
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit({1920.f, 1080.f}), 1080.f / 19.2f);
    // An inactive object's camera no longer counts as the main one.
    eye->SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
