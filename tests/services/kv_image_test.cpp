/*
 * Checks the picture cache format and the folder that stores it. One test encodes a small picture,
 * decodes it again, then damages single header fields to see each one refused. The other saves,
 * loads and deletes by name, and tries names that could lead out of the folder.
 */
#include <gtest/gtest.h>

#include "../engine/test_folder.h"
#include "services/kv_image.h"

namespace PJ::Helper::Test {
namespace {

TEST(KvImage, RoundTripAndRefusedHeaders) {
    KvImage image;
    image.width = 2;
    image.height = 1;
    image.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8_t> bytes = image.Encode();
    auto back = KvImage::Decode(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->rgba, image.rgba);

    // Overwrites four bytes at `at`, lowest byte first, leaving the rest valid so that one field
    // is tested at a time. For example, 4097 (0x1001) at 18 becomes 01 10 00 00.
    auto with = [&](size_t at, uint32_t v) {
        std::vector<uint8_t> b = bytes;
        for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),  // truncated
        with(14, 0),                                           // width 0
        with(18, 4097),                                        // too tall
        with(14, 0xFFFFFFFF),                                  // huge
        with(22, 12),                                          // length does not match
        with(6, 2),                                            // version
        {'K', 'V', 'I', 'M', 'G'},
    };
    for (const auto& b : bad) EXPECT_FALSE(KvImage::Decode(b));
}

TEST(BinaryFiles, BareNamesOnlyAndAtomicFiles) {
    engine::testing::TestFolder folder;
    BinaryFiles files(folder.path() / "data");
    KvImage image;
    image.width = 1;
    image.height = 1;
    image.rgba = {9, 9, 9, 9};
    EXPECT_TRUE(files.SaveBinaryFile(image, "MC_12"));
    EXPECT_TRUE(files.ExistBinaryFile("MC_12"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "MC_12.bytes"));
    EXPECT_EQ(files.LoadBinaryData("MC_12")->rgba, image.rgba);
    for (const char* bad : {"", ".", "..", "../x", "a/b", "x y", "/etc/passwd"}) {
        EXPECT_FALSE(files.SaveBinaryFile(image, bad)) << bad;
        EXPECT_FALSE(files.LoadBinaryData(bad)) << bad;
    }
    // Starts like a real header but holds no valid fields, so the load must come back empty.
    folder.Write("data/corrupt.bytes", "KVIMG1 garbage");
    EXPECT_FALSE(files.LoadBinaryData("corrupt"));
    EXPECT_TRUE(files.DeleteBinaryFile("MC_12"));
    EXPECT_FALSE(files.ExistBinaryFile("MC_12"));
    EXPECT_FALSE(files.LoadBinaryData("MC_12"));
}

}  // namespace
}  // namespace PJ::Helper::Test
