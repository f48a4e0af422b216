/*
 * Checks how a design size of 720 x 1280 is fitted to real screens, when a change is reported, and
 * how anchors and background images follow from the result. The fixture owns a simulated screen,
 * and tests stage sizes and insets on it that take effect in the next Frame(). The resolution
 * component then recomputes in the update phase and hands the camera size and orientation to
 * callbacks, which store them in the fixture. Anchors and scalers are read after such a frame,
 * because they build on those computed values.
 */
#include "core/base/resolution.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/base/anchor.h"
#include "core/base/image_scaler.h"
#include "engine/screen.h"
#include "engine/world.h"

namespace Client::Base {
namespace {

using engine::ScreenOrientation;

class ResolutionTest : public ::testing::Test {
protected:
    // The current screen is a global pointer to a fixture member, so the destructor has to clear
    // it before the member goes away.
    ResolutionTest() : screen(1080, 2340), scene(world.CreateScene("Game")) { engine::Screen::SetCurrent(&screen); }
    ~ResolutionTest() override { engine::Screen::SetCurrent(nullptr); }

    // Both callbacks write into the fixture, so tests keep one live Resolution at a time and read
    // its results from camera and events.
    Resolution* Make(ScaleType type = ScaleType::Width, float ppu = 100.f) {
        resolution = world.CreateObjectIn(scene, "Resolution")->AddComponent<Resolution>();
        resolution->SetDesignResolution(720.f, 1280.f);
        resolution->SetAutoScaleType(type);
        resolution->SetPixelsPerUnit(ppu);
        resolution->SetTargetCamera([this](float size) { camera = size; });
        resolution->onChangeOrientation.Add([this](ScreenOrientation o) { events.push_back(o); });
        return resolution;
    }
    void Frame() {
        // Must come first: sizes and insets set by a test are applied here, so the update phase of
        // this same frame already sees them.
        screen.ApplyChanges();
        world.time().BeginFrame();
        world.time().Advance(1.0 / 60.0);
        world.RunStartPhase();
        world.RunUpdatePhase();
        world.FreeDestroyed();
    }

    engine::World world;
    engine::Screen screen;
    engine::Scene& scene;
    Resolution* resolution = nullptr;
    float camera = 0.f;
    std::vector<ScreenOrientation> events;
};

TEST_F(ResolutionTest, ScreenModelNumbers) {
    struct Case {
        const char* name;
        int sw, sh;
        ScaleType type;
        ScaleType applied;
        float camera, rw, rh, real_w, real_h;
    };
    // Width on 1080 x 2340: the factor is 1080 / 720 = 1.5, the real height 2340 / 1.5 = 1560, and
    // the camera size half of that in world units, 1560 / 2 / 100 = 7.8. Height uses 2340 / 1280 =
    // 1.828 instead, so the real width is 590.77. Landscape swaps the design size to 1280 x 720.
    // Visible takes the smaller factor, which keeps the whole design area on screen: Width in
    // portrait, Height in landscape.
    const Case cases[] = {
        {"portrait tall screen, Width", 1080, 2340, ScaleType::Width, ScaleType::Width, 7.8f, 720, 1280, 720, 1560},
        {"portrait tall screen, Visible", 1080, 2340, ScaleType::Visible, ScaleType::Width, 7.8f, 720, 1280, 720, 1560},
        {"portrait tall screen, Height", 1080, 2340, ScaleType::Height, ScaleType::Height, 6.4f, 720, 1280, 590.7692f,
         1280},
        {"landscape wide screen, Visible", 2340, 1080, ScaleType::Visible, ScaleType::Height, 3.6f, 1280, 720, 1560,
         720},
        {"landscape wide screen, Width", 2340, 1080, ScaleType::Width, ScaleType::Width, 2.953846f, 1280, 720, 1280,
         590.7692f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.SetSize(c.sw, c.sh);
        events.clear();
        Make(c.type);
        Frame();
        EXPECT_EQ(resolution->applyScaleType(), c.applied);
        EXPECT_NEAR(camera, c.camera, 1e-4f);
        EXPECT_NEAR(resolution->width(), c.rw, 1e-3f);
        EXPECT_NEAR(resolution->height(), c.rh, 1e-3f);
        EXPECT_NEAR(resolution->realWidth(), c.real_w, 1e-3f);
        EXPECT_NEAR(resolution->realHeight(), c.real_h, 1e-3f);
        // Removes the component before the next row, whose Frame() would otherwise update both and
        // let the old one write to camera and events.
        world.Destroy(&resolution->object());
    }
}

TEST_F(ResolutionTest, ChangeDetection) {
    Make();
    Frame();
    Frame();
    // The first computation is not reported as a change, and neither is a frame in which the
    // screen stayed the same.
    EXPECT_TRUE(events.empty());

    screen.SetSize(2340, 1080);  // rotate
    Frame();
    EXPECT_EQ(events, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});
    EXPECT_FLOAT_EQ(resolution->width(), 1280.f);
    Frame();
    EXPECT_EQ(events.size(), 1u);

    // The callback fires for any detected change, so it can repeat the same orientation; here only
    // the safe area differs.
    screen.SetInsets({.left = 90.f});  // safe area alone
    Frame();
    EXPECT_EQ(events.size(), 2u);
    EXPECT_FLOAT_EQ(resolution->safeAreaX(), 90.f);

    screen.SetSize(2400, 1080);  // size alone
    Frame();
    EXPECT_EQ(events.size(), 3u);

    // A written width holds until the next detected change.
    resolution->SetWidth(1000.f);
    Frame();
    EXPECT_FLOAT_EQ(resolution->width(), 1000.f);
    // Differs from the 2400 seen last, so the change is detected and the written 1000 gives way to
    // the computed 1280.
    screen.SetSize(2340, 1080);
    Frame();
    EXPECT_FLOAT_EQ(resolution->width(), 1280.f);
    EXPECT_EQ(events.size(), 4u);

    // A minimised window reports no size: nothing changes.
    screen.SetSize(0, 0);
    Frame();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FLOAT_EQ(resolution->screenWidth(), 2340.f);

    // With the orientation fixed, turning the screen to portrait raises no event and leaves the
    // landscape value in place.
    resolution->SetFixedOrientation(true);
    screen.SetSize(1080, 2340);
    Frame();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_EQ(resolution->currOrientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(ResolutionTest, NoCameraStillComputes) {
    resolution = world.CreateObjectIn(scene, "Resolution")->AddComponent<Resolution>();
    resolution->SetDesignResolution(720.f, 1280.f);
    Frame();
    EXPECT_FALSE(resolution->hasTargetCamera());
    // Without a camera callback the size stays 0, but the real height is still worked out: 2340 /
    // 1.5 = 1560.
    EXPECT_FLOAT_EQ(resolution->cameraSize(), 0.f);
    EXPECT_FLOAT_EQ(resolution->realHeight(), 1560.f);
}

TEST_F(ResolutionTest, Anchors) {
    struct Case {
        const char* name;
        engine::ScreenInsets insets;
        TextAnchor type;
        bool real;
        engine::Vector3 offset;
        bool reverse_x;
        float x, y;  // world units
    };
    // With the factor 1.5 and 100 pixels per unit, the design area reaches 3.6 and 6.4 from the
    // centre and the real area 3.6 and 7.8. Offsets are in design pixels, so {10, 20} adds 0.1 and
    // 0.2. Insets are in screen pixels: a right inset of 90 is 60 design pixels, which moves the
    // edge from 3.6 to 3.0. Reversing x negates the finished sum, -(3.6 + 0.1) = -3.7.
    const Case cases[] = {
        {"design upper right, full safe area", {}, TextAnchor::UpperRight, false, {}, false, 3.6f, 6.4f},
        {"real upper right with offset", {}, TextAnchor::UpperRight, true, {10, 20, 0}, false, 3.7f, 8.0f},
        {"design lower left", {}, TextAnchor::LowerLeft, false, {}, false, -3.6f, -6.4f},
        {"real lower left", {}, TextAnchor::LowerLeft, true, {}, false, -3.6f, -7.8f},
        {"middle center", {}, TextAnchor::MiddleCenter, true, {}, false, 0.f, 0.f},
        {"design lower center, 100 px bottom inset", {.bottom = 100}, TextAnchor::LowerCenter, false, {}, false,
         0.f, -5.733333f},
        {"real lower center, 100 px bottom inset", {.bottom = 100}, TextAnchor::LowerCenter, true, {}, false, 0.f,
         -7.252991f},
        {"design upper center, 100 px bottom inset", {.bottom = 100}, TextAnchor::UpperCenter, false, {}, false, 0.f,
         6.4f},
        {"design upper left, 80 px top inset", {.top = 80}, TextAnchor::UpperLeft, false, {}, false, -3.6f,
         5.866667f},
        {"real upper left, 80 px top inset", {.top = 80}, TextAnchor::UpperLeft, true, {}, false, -3.6f, 7.266667f},
        {"reverse x negates the offset too", {}, TextAnchor::UpperRight, true, {10, 0, 0}, true, -3.7f, 7.8f},
        {"design middle right, 90 px right inset", {.right = 90}, TextAnchor::MiddleRight, false, {}, false, 3.0f,
         0.f},
    };
    Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, also when empty, so that the inset of the row before does not linger.
        screen.SetInsets(c.insets);
        Frame();
        auto* anchor = world.CreateObjectIn(scene, "anchor")->AddComponent<Anchor>();
        anchor->SetAnchorType(c.type);
        anchor->SetRealResolution(c.real);
        anchor->SetOffset(c.offset);
        anchor->SetReverseX(c.reverse_x);
        // No frame runs between the setters and these reads, so the position must be current as
        // soon as a setter returns.
        EXPECT_NEAR(anchor->position().x, c.x, 1e-4f);
        EXPECT_NEAR(anchor->position().y, c.y, 1e-4f);
        world.Destroy(&anchor->object());
    }
}

TEST_F(ResolutionTest, ImageScalerCoversTheVisibleArea) {
    Make();
    Frame();
    auto* scaler = world.CreateObjectIn(scene, "bg")->AddComponent<UI::ImageScaler>();
    scaler->SetImageSize(720.f, 1280.f);
    scaler->RefreshScale();
    // Visible area 720 x 1560 is taller than the image: the height decides.
    EXPECT_EQ(scaler->applyScaleType(), ScaleType::Height);
    // The larger of 720 / 720 = 1 and 1560 / 1280 = 1.21875 is used for both axes. The image
    // becomes 877.5 wide and overhangs at the sides, where the smaller ratio would leave gaps
    // above and below.
    EXPECT_NEAR(scaler->localScale().x, 1560.f / 1280.f, 1e-5f);
    // A width of zero gives no usable ratio, so RefreshScale() must leave the scale alone. Setting
    // it to 2 beforehand makes an unwanted write visible.
    scaler->SetImageSize(0.f, 1280.f);
    scaler->SetLocalScale({2.f, 2.f, 1.f});
    scaler->RefreshScale();
    EXPECT_FLOAT_EQ(scaler->localScale().x, 2.f);
}

}  // namespace
}  // namespace Client::Base
