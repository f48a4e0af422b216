/*
 * Checks that image sizes are read from the leading bytes of PNG and JPEG data, and that texture
 * decoding refuses data by its declared size or its length. The PNG bytes come from saving a small
 * framebuffer to a temporary folder and reading the file back. The tests then cut or overwrite
 * those bytes to make bad input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/framebuffer.h"
#include "engine/image_header.h"
#include "engine/texture.h"
#include "test_folder.h"

namespace engine {
namespace {

std::vector<uint8_t> PngBytes(int w, int h) {
    testing::TestFolder folder;
    Framebuffer fb;
    fb.Resize(w, h);
    fb.Clear(Color{1, 0, 0, 1});
    const auto file = folder / "p.png";
    EXPECT_TRUE(SavePng(fb, file));
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Stores v with its most significant byte first, the order PNG uses: 4097 is 0x1001 and becomes 00
// 00 10 01. The caller must have four bytes from `at` on.
void SetBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(ImageHeader, ReadsPngAndJpegSizes) {
    auto png = PngBytes(3, 2);
    auto header = ImageHeader::Read(png);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, ImageHeader::Format::Png);
    EXPECT_EQ(header->width, 3);
    EXPECT_EQ(header->height, 2);

    // SOI, an APP0 segment, then a baseline frame header of 640x480.
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xC0, 0x00,
                                       0x0B, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00};
    // A JPEG frame header gives the height before the width: 01 E0 is 480 and 02 80 is 640.
    header = ImageHeader::Read(jpeg);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->format, ImageHeader::Format::Jpeg);
    EXPECT_EQ(header->width, 640);
    EXPECT_EQ(header->height, 480);

    // The PNG cut at 20 bytes still has its width but not its height; the JPEG cut at 12 ends just
    // before the frame's sizes.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'},
                                            std::vector<uint8_t>(png.begin(), png.begin() + 20),
                                            std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 12)}) {
        EXPECT_FALSE(ImageHeader::Read(bad));
    }
}

TEST(Texture, RefusesDeclaredSizesOutsideTheLimitsBeforeDecoding) {
    auto png = PngBytes(4, 4);
    ASSERT_TRUE(Texture::Decode(png));
    struct Row {
        uint32_t w, h;
    };
    for (const Row row : {Row{0, 4}, Row{4, 0}, Row{4097, 4}, Row{4, 100000}, Row{0x80000000u, 1}}) {
        auto forged = png;
        // A PNG declares its width at byte 16 and its height at byte 20, after the signature and
        // the first chunk's length and type.
        SetBe32(forged, 16, row.w);
        SetBe32(forged, 20, row.h);
        EXPECT_FALSE(Texture::Decode(forged)) << row.w << "x" << row.h;
    }
    // One byte over the limit, with a good PNG at the front, so the length alone is what differs
    // from decodable data.
    std::vector<uint8_t> too_big(Texture::kMaxEncodedBytes + 1, 0);
    std::copy(png.begin(), png.end(), too_big.begin());
    EXPECT_FALSE(Texture::Decode(too_big));
}

}  // namespace
}  // namespace engine
