/*
 * Paints short command lists into a 200 x 200 framebuffer and inspects the pixels. Each parameter
 * case is drawn twice, with the aligned fast path on and off; the two images must agree within a
 * small tolerance, and single pixels are then compared with blends worked out by hand. The last
 * test follows one texture through the resources cache and the painter, which holds its own entry
 * until a Paint finds that the cache has released the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "engine/draw_list.h"
#include "engine/framebuffer.h"
#include "engine/render_sdl/software_painter.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "test_folder.h"

namespace engine::render_sdl {
namespace {

// Small enough that the 250 pixel wide case, which starts at x = 30 and ends at 280, runs past the
// right edge and has to be clipped.
constexpr int kSize = 200;

// A 64x64 gradient: red grows to the right, green downwards, so any mirroring shows.
void WriteGradient(const std::filesystem::path& file) {
    Framebuffer fb(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = fb.data() + (static_cast<ptrdiff_t>(y) * 64 + x) * 4;
            // The largest value is 63 * 4 = 252, so neither gradient wraps around in a byte.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 160;
            p[3] = 255;
        }
    }
    std::filesystem::create_directories(file.parent_path());
    // A failed ASSERT leaves this helper alone, which is possible because it returns void.
    ASSERT_TRUE(SavePng(fb, file));
}

struct AlignedCase {
    const char* name;
    bool textured;
    bool flipX;
    bool flipY;
    float width;  // screen pixels; 64 draws the texture unscaled
    float height;
};

class SoftwarePainterTest : public ::testing::TestWithParam<AlignedCase> {
protected:
    SoftwarePainterTest() : resources(folder.path()) { WriteGradient(folder / "Tex/gradient.png"); }

    DrawList List(const AlignedCase& c) const {
        DrawList list;
        list.clear = {0.2f, 0.4f, 0.6f, 1.f};
        DrawCommand cmd;
        if (c.textured) {
            cmd.texture = "Tex/gradient";
            cmd.source = {0.f, 0.f, 64.f, 64.f};
        }
        const float x0 = 30.f;
        const float y0 = 40.f;
        const float x1 = x0 + c.width;
        const float y1 = y0 + c.height;
        // Mirroring is expressed by swapping sides, not by a flag. At width 64 the quad spans x 30
        // to 94, and with flipX its left corners lie at 94 and its right ones at 30.
        const float left = c.flipX ? x1 : x0;
        const float right = c.flipX ? x0 : x1;
        const float bottom = c.flipY ? y1 : y0;
        const float top = c.flipY ? y0 : y1;
        cmd.corners = {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{right, top}, Vector2{left, top}};
        // An alpha of 0.5 makes the pixels depend on blending and on the background as well as on
        // the texture.
        cmd.color = {1.f, 0.6f, 0.3f, 0.5f};
        list.commands.push_back(cmd);
        return list;
    }

    Framebuffer Draw(const DrawList& list, bool fast) {
        Framebuffer fb(kSize, kSize);
        // A new painter for each image, so the second drawing cannot reuse a texture that the
        // first one loaded.
        SoftwarePainter painter(&resources);
        painter.SetAlignedFastPath(fast);
        painter.Paint(list, fb);
        return fb;
    }

    // Must stay above resources: members are built in this order, and resources is constructed
    // from the folder's path.
    testing::TestFolder folder;
    Resources resources;
};

TEST_P(SoftwarePainterTest, AlignedQuadBlitMatchesGeometry) {
    const AlignedCase c = GetParam();
    const DrawList list = List(c);
    const Framebuffer fast = Draw(list, true);
    const Framebuffer geometry = Draw(list, false);

    // The largest difference in a single channel over the whole image, so stray pixels outside the
    // quad count as well.
    int worst = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Framebuffer::Pixel a = fast.At(x, y);
            const Framebuffer::Pixel b = geometry.At(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                              std::abs(a.a - b.a)});
        }
    }
    // Nearest sampling may pick the neighbouring texel when scaling; a texel step is 4 levels.
    EXPECT_LE(worst, c.textured && c.width != 64.f ? 6 : 2);

    // The quad is drawn, half transparent over the clear colour, and mirrored as asked.
    const Framebuffer::Pixel background = fast.At(5, 5);
    // The clear colour in bytes: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153. The point (5, 5)
    // lies outside the quad, which begins at (30, 40).
    EXPECT_EQ(background, (Framebuffer::Pixel{51, 102, 153, 255}));
    const Framebuffer::Pixel inside = fast.At(31, 41);
    EXPECT_NE(inside, background);
    if (c.textured) {
        // Bottom-left screen pixel: texel (0, 63) unless mirrored; red half of 0 or 252 over 51.
        const int red = c.flipX ? (252 + 51) / 2 : 51 / 2;
        // The sampled pixel is one in from the corner. A texel step of 4 levels is halved by the
        // alpha to 2, which the tolerance of 3 allows for.
        EXPECT_NEAR(inside.r, red, 3);
        // Unflipped, this is 252 * 0.6 * 0.5 + 51 = 126.6, rounded to 127; flipped, the texture
        // adds nothing and 51 remains.
        const int green = static_cast<int>(std::lround((c.flipY ? 0 : 252) * 0.6 * 0.5 + 102 * 0.5));
        EXPECT_NEAR(inside.g, green, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwarePainterTest,
    ::testing::Values(AlignedCase{"Unscaled", true, false, false, 64.f, 64.f},
                      AlignedCase{"FlippedX", true, true, false, 64.f, 64.f},
                      AlignedCase{"FlippedBoth", true, true, true, 64.f, 64.f},
                      AlignedCase{"ScaledFlippedY", true, false, true, 100.f, 150.f},
                      AlignedCase{"ScaledFlippedX", true, true, false, 100.f, 150.f},
                      AlignedCase{"PlainFill", false, false, false, 100.f, 50.f},
                      AlignedCase{"PlainFillPastEdge", false, true, false, 250.f, 50.f}),
    [](const auto& info) { return std::string(info.param.name); });

// A decoded picture that the resources cache holds under a path is drawn like a file's, and its
// texture is dropped at the first painting after the cache let it go.
TEST(SoftwarePainterPictureTest, ADecodedPictureIsDrawnAndDroppedOnceTheCacheReleasesIt) {
    testing::TestFolder folder;
    Resources resources(folder.path());
    std::vector<uint8_t> rgba;
    // Sixteen equal pixels fill the 4 x 4 picture, so the colour read back does not depend on
    // which texel is sampled.
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {200, 100, 50, 255});
    // The folder holds no file of this name, so the picture has to come from the cache.
    resources.StoreCached<Texture>("memory/picture/7", Texture::FromPixels(4, 4, rgba));
    DrawList list;
    list.clear = {0.f, 0.f, 0.f, 1.f};
    DrawCommand cmd;
    cmd.texture = "memory/picture/7";
    cmd.source = {0.f, 0.f, 4.f, 4.f};
    cmd.corners = {Vector2{10.f, 10.f}, Vector2{50.f, 10.f}, Vector2{50.f, 50.f}, Vector2{10.f, 50.f}};
    // Opaque white leaves the texture's colour as it is, so the check below can be exact.
    cmd.color = {1.f, 1.f, 1.f, 1.f};
    list.commands.push_back(cmd);
    Framebuffer fb(kSize, kSize);
    SoftwarePainter painter(&resources);
    painter.Paint(list, fb);
    EXPECT_EQ(fb.At(30, 30), (Framebuffer::Pixel{200, 100, 50, 255}));
    EXPECT_EQ(painter.cachedTextureCount(), 1u);
    // An empty list draws no quad but still gives the painter its chance to drop released
    // textures.
    painter.Paint(DrawList{}, fb);
    EXPECT_EQ(painter.cachedTextureCount(), 1u) << "still held by the cache";
    resources.Release("memory/picture/7");
    // Release alone does not shrink the painter's own cache; the entry goes during this Paint.
    painter.Paint(DrawList{}, fb);
    EXPECT_EQ(painter.cachedTextureCount(), 0u);
}

}  // namespace
}  // namespace engine::render_sdl
