/*
 * Renders one small scene to a framebuffer, saves it as a PNG and checks single pixels against
 * known colours. The fixture writes the textures and an atlas to a temporary folder and makes its
 * Resources current; the test then creates the harness, attaches Graphics, builds the scene and
 * steps one frame. Sample points are computed from the camera and the canvas scale instead of
 * fixed pixels, so the same checks serve both screen shapes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/framebuffer.h"
#include "engine/graphics.h"
#include "engine/headless/harness.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/resources.h"
#include "engine/sprite_renderer.h"
#include "test_folder.h"

namespace engine {
namespace {

using Pixel = Framebuffer::Pixel;

// Writes a w x h PNG of one colour.
void WritePng(const std::filesystem::path& file, int w, int h, Pixel colour) {
    // The fill writes four bytes per pixel, in r, g, b, a order. ASSERT_TRUE requires a void
    // function and leaves only this one, so the caller carries on after a failed save.
    Framebuffer fb(w, h);
    for (int i = 0; i < w * h; ++i) {
        uint8_t* p = fb.data() + static_cast<ptrdiff_t>(i) * 4;
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(SavePng(fb, file));
}

struct Size {
    int width;
    int height;
    const char* name;
};

class RenderTest : public ::testing::TestWithParam<Size> {
protected:
    // folder must stay declared before resources, which is built from its path. The atlas entry
    // cuts a 50x50 white sprite named panel out of the 100x100 texture.
    RenderTest() : resources(folder.path()) {
        WritePng(folder / "Tex/red.png", 100, 100, {255, 0, 0, 255});
        WritePng(folder / "Tex/blue.png", 100, 100, {0, 0, 255, 255});
        WritePng(folder / "Tex/white.png", 100, 100, {255, 255, 255, 255});
        folder.Write("UI/ui.atlas.json", R"({"texture": "Tex/white", "sprites": {"panel": {"rect": [0, 0, 50, 50]}}})");
        Resources::SetCurrent(&resources);
    }
    ~RenderTest() override { Resources::SetCurrent(nullptr); }

    // Needs harness to exist already, as does At. The test's sample points rely on such a sprite
    // covering one world unit.
    SpriteRenderer* AddSprite(Scene& scene, const char* name, const char* texture, Vector3 at, int32_t order) {
        Object* o = harness->world().CreateObjectIn(scene, name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Sprite::WholeTexture(texture, {100.f, 100.f}));
        r->SetSortingOrder(order);
        return r;
    }

    // Coordinates are truncated to whole pixels, so 42.19 reads column 42.
    Pixel At(Vector2 p) const { return harness->engine().framebuffer().At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    testing::TestFolder folder;
    Resources resources;
    std::unique_ptr<headless::Harness> harness;
};

TEST_P(RenderTest, SmallSceneToPngWithSortingTintTextAndScaledCanvas) {
    const Size size = GetParam();
    headless::Harness::Config config;
    config.width = size.width;
    config.height = size.height;
    harness = std::make_unique<headless::Harness>(config);
    // As a local it is destroyed when the test body ends, before the harness member whose engine
    // it was given.
    Graphics graphics(harness->engine(), &resources);
    Scene& scene = harness->world().CreateScene("main");

    Object* eye = harness->world().CreateObjectIn(scene, "camera");
    eye->SetTag(Camera::kMainTag);
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetOrthographicSize(5.f);
    camera->SetBackgroundColor({0.f, 0.f, 0.f, 1.f});

    // Blue sorts above red where they overlap, though created first.
    AddSprite(scene, "blue", "Tex/blue", {0.5f, 0.f, 0.f}, 20);
    AddSprite(scene, "red", "Tex/red", {0.f, 0.f, 0.f}, 10);
    // The texture is white, so multiplying by the tint yields the tint itself. The sprite after it
    // has alpha 0.5 over black: 255 * 0.5 = 127.5, hence the check for 128 with a tolerance of 2.
    SpriteRenderer* tinted = AddSprite(scene, "tinted", "Tex/white", {-2.f, 0.f, 0.f}, 0);
    tinted->SetColor({0.f, 1.f, 0.f, 1.f});
    SpriteRenderer* half = AddSprite(scene, "half", "Tex/white", {2.f, 0.f, 0.f}, 0);
    half->SetColor({1.f, 1.f, 1.f, 0.5f});

    Object* root = harness->world().CreateObjectIn(scene, "Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.f, 1920.f});
    Object* panel = harness->world().CreateObject("panel", root);
    auto* rt = panel->AddComponent<RectTransform>();
    // With anchors and pivot at the bottom left, the position (50, 50) is the panel's lower left
    // corner, and it covers x 50 to 250, y 50 to 150 in reference units.
    rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt->SetPivot({0.f, 0.f});
    rt->SetSizeDelta({200.f, 100.f});
    rt->SetAnchoredPosition({50.f, 50.f});
    auto* image = panel->AddComponent<Image>();
    image->SetSprite(Sprite::FromAtlas(resources, "UI/ui", "panel"));
    image->SetColor({1.f, 1.f, 0.f, 1.f});
    Object* label = harness->world().CreateObject("label", root);
    auto* lrt = label->AddComponent<RectTransform>();
    // Anchor and pivot at the top centre make the box hang down from the top edge, in either
    // screen shape.
    lrt->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    lrt->SetPivot({0.5f, 1.f});
    lrt->SetSizeDelta({600.f, 200.f});
    auto* text = label->AddComponent<Text>();
    text->SetText("Spider");
    text->SetFontSize(120);

    // Pixels exist only after this step, so the scene has to be complete before it.
    harness->Step();
    const std::string png = std::string("render_") + size.name + ".png";
    ASSERT_TRUE(SavePng(harness->engine().framebuffer(), png));

    const Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    auto world_px = [&](float x, float y) { return camera->WorldToScreenPoint({x, y, 0.f}, screen); };
    // Red covers x -0.5 to 0.5 and blue 0 to 1, so -0.4 meets red alone and 0.25 meets both.
    EXPECT_EQ(At(world_px(-0.4f, 0.f)), (Pixel{255, 0, 0, 255}));   // red alone
    EXPECT_EQ(At(world_px(0.25f, 0.f)), (Pixel{0, 0, 255, 255}));   // overlap: blue on top
    EXPECT_EQ(At(world_px(-2.f, 0.3f)), (Pixel{0, 255, 0, 255}));   // white tinted green
    const Pixel blended = At(world_px(2.f, 0.f));                    // half-transparent white on black
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_EQ(At(world_px(0.f, 2.f)), (Pixel{0, 0, 0, 255}));        // background

    // The panel: 200x100 reference units at (50, 50), scaled to the screen.
    const float scale = std::min(screen.x / 1080.f, screen.y / 1920.f);
    // The scale is 0.5 in portrait and min(0.889, 0.28125) = 0.28125 in landscape. The first point
    // is the panel's centre; the second lies 10 units beyond its right edge at 250.
    EXPECT_EQ(At({(50.f + 100.f) * scale, (50.f + 50.f) * scale}), (Pixel{255, 255, 0, 255}));
    EXPECT_EQ(At({(50.f + 210.f) * scale, (50.f + 50.f) * scale}), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(rt->screenRect(), (Rect{50.f * scale, 50.f * scale, 200.f * scale, 100.f * scale}));

    // The text draws some bright pixels inside its box, near the top centre.
    const Rect box = lrt->screenRect();
    int bright = 0;
    // Every second pixel each way is enough: the landscape box of about 169x56 pixels still gives
    // over 2000 samples. The upper bounds are exclusive, so a box touching the screen's edge is
    // not read past it.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); y += 2) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); x += 2) {
            bright += At({static_cast<float>(x), static_cast<float>(y)}).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 50);
    EXPECT_EQ(At({box.x + 2.f, box.y + 2.f}), (Pixel{0, 0, 0, 255}));  // text is centred, corners empty
}

// The lambda turns the name field into the test's suffix, so results end in /portrait and
// /landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, RenderTest,
                         ::testing::Values(Size{540, 960, "portrait"}, Size{960, 540, "landscape"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
