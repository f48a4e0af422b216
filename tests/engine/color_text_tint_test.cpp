/*
 * Checks how colour text is parsed, how it tints an image, and how a raw image shows pictures from
 * files or from memory. The widget tests build nodes under a canvas, render a frame and read
 * single pixels at canvas positions, where (0, 0) is the centre. Pictures held in memory are also
 * counted in the resource cache, to show that replaced ones are let go.
 */
#include "engine/color_text_tint.h"
#include "engine/html_color.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/raw_image.h"
#include "engine/texture.h"
#include "ui_widget_fixture.h"

namespace engine {
namespace {

TEST(ColorTextTest, TheTintReadsHexFormsAndNamesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // Short forms double each digit, so the 8 in "#0F08" becomes 0x88 = 136. Without alpha digits
    // the colour is opaque. Five digits fit no form, and hex digits without "#" are refused.
    const Case cases[] = {
        {"#FF0000", Color{1.f, 0.f, 0.f, 1.f}},
        {"#00ff0080", Color{0.f, 1.f, 0.f, 128.f / 255.f}},
        {"#00F", Color{0.f, 0.f, 1.f, 1.f}},
        {"#0F08", Color{0.f, 1.f, 0.f, 136.f / 255.f}},
        {"#5C1E1E", Color{92.f / 255.f, 30.f / 255.f, 30.f / 255.f, 1.f}},
        {"white", Color{1.f, 1.f, 1.f, 1.f}},
        {"Orange", Color{1.f, 165.f / 255.f, 0.f, 1.f}},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"bg_thumb_03", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = ParseHtmlColor(c.text);
        ASSERT_EQ(got.has_value(), c.color.has_value()) << c.text;
        // Both sides are empty here, so there are no channels to compare.
        if (!got) continue;
        EXPECT_NEAR(got->r, c.color->r, 1e-6f) << c.text;
        EXPECT_NEAR(got->g, c.color->g, 1e-6f) << c.text;
        EXPECT_NEAR(got->b, c.color->b, 1e-6f) << c.text;
        EXPECT_NEAR(got->a, c.color->a, 1e-6f) << c.text;
    }
}

class TintedImageTest : public testing::UiWidgetTest {};

TEST_F(TintedImageTest, ColourTextTintsTheImageAndBadTextKeepsTheOldTint) {
    Object* node = Node("Felt", nullptr, {-200.f, 0.f}, {300.f, 300.f});
    auto* tint = node->AddComponent<ColorTextTint>();
    EXPECT_TRUE(tint->SetColorText("#1E4F5C"));
    // Refused text is still stored and returned by `colorText`, while the image keeps the tint of
    // the last valid one.
    EXPECT_FALSE(tint->SetColorText("not a colour"));
    EXPECT_EQ(tint->colorText(), "not a colour");
    Shoot("tinted_image");
    EXPECT_EQ(At({-200.f, 0.f}), (Framebuffer::Pixel{0x1E, 0x4F, 0x5C, 255}));
}

TEST_F(TintedImageTest, RawImageShowsAWholePictureAndNothingForAMissingOne) {
    Framebuffer picture(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Pixels are stored row by row with four bytes each: x = 32, y = 1 starts at byte (64
            // + 32) * 4 = 384.
            uint8_t* p = picture.data() + (static_cast<ptrdiff_t>(y) * 64 + x) * 4;
            p[0] = x < 32 ? 255 : 0;  // left half red, right half blue
            p[1] = 0;
            p[2] = x < 32 ? 0 : 255;
            p[3] = 255;
        }
    }
    std::filesystem::create_directories(folder / "Art");
    ASSERT_TRUE(SavePng(picture, folder / "Art/month.png"));

    Object* node = harness.world().CreateObject("Month", canvas);
    node->AddComponent<RectTransform>()->SetSizeDelta({640.f, 320.f});
    auto* raw = node->AddComponent<RawImage>();
    // The path is relative to the resource folder and leaves out ".png".
    EXPECT_TRUE(raw->SetTexture("Art/month"));
    EXPECT_EQ(raw->textureSize(), (Vector2{64.f, 32.f}));
    Shoot("raw_image");
    // The 64 x 32 picture is stretched tenfold to 640 x 320, so x = -160 and x = 160 are the
    // middles of the red and blue halves.
    EXPECT_EQ(At({-160.f, 0.f}), (Framebuffer::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At({160.f, 0.f}), (Framebuffer::Pixel{0, 0, 255, 255}));

    EXPECT_FALSE(raw->SetTexture("Art/none"));
    EXPECT_EQ(raw->textureSize(), (Vector2{}));
    harness.Step();
    EXPECT_EQ(At({-160.f, 0.f}), (Framebuffer::Pixel{255, 255, 255, 255}));  // a plain white quad
    // A path that leaves the resource folder is refused.
    EXPECT_FALSE(raw->SetTexture("../escape"));
}

// A decoded picture (a downloaded one) is drawn from memory; a second picture replaces it on screen,
// and clearing or destroying the image lets the resources drop it.
TEST_F(TintedImageTest, RawImageDrawsADecodedPictureAndReleasesItWhenReplaced) {
    const auto picture = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgba;
        // 8 * 4 pixels with four bytes each make the 128 bytes that the texture size calls for.
        for (int i = 0; i < 8 * 4; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
        return Texture::FromPixels(8, 4, rgba);
    };
    Object* node = harness.world().CreateObject("Promo", canvas);
    node->AddComponent<RectTransform>()->SetSizeDelta({640.f, 320.f});
    auto* raw = node->AddComponent<RawImage>();
    // Other resources may be cached already, so the later counts are compared with this one.
    const size_t cached = harness.resources()->cachedCount();
    const auto green = picture(0, 200, 0);
    raw->SetPicture(green);
    EXPECT_EQ(raw->textureSize(), (Vector2{8.f, 4.f}));
    EXPECT_EQ(harness.resources()->cachedCount(), cached + 1);
    raw->SetPicture(green);  // the same picture: nothing new
    EXPECT_EQ(harness.resources()->cachedCount(), cached + 1);
    Shoot("raw_image_picture");
    EXPECT_EQ(At({0.f, 0.f}), (Framebuffer::Pixel{0, 200, 0, 255}));

    // One picture enters the cache and the green one leaves it, so the count stays the same even
    // though the test still holds `green`.
    raw->SetPicture(picture(200, 0, 200));
    harness.Step();
    EXPECT_EQ(At({0.f, 0.f}), (Framebuffer::Pixel{200, 0, 200, 255}));
    EXPECT_EQ(harness.resources()->cachedCount(), cached + 1) << "the first picture is released";

    raw->SetPicture(nullptr);
    harness.Step();
    EXPECT_EQ(raw->textureSize(), (Vector2{}));
    EXPECT_EQ(At({0.f, 0.f}), (Framebuffer::Pixel{255, 255, 255, 255}));
    EXPECT_EQ(harness.resources()->cachedCount(), cached);
    // A picture released earlier can be shown again. This time destroying the node, not clearing
    // the image, has to release it, and the count is read after the step that follows.
    raw->SetPicture(green);
    harness.world().Destroy(node);
    harness.Step();
    EXPECT_EQ(harness.resources()->cachedCount(), cached);
}

}  // namespace
}  // namespace engine
