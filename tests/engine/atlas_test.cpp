/*
 * Checks that sprite atlases are looked up, cached and parsed from JSON, including text that is
 * wrong or damaged. Files are written to a temporary folder that serves as the resource root, and
 * atlases are then requested by a path without the ".atlas.json" ending. Other tests hand text
 * directly to `Atlas::Parse`. Captured log lines separate a plain miss, which is silent, from bad
 * data, which counts as an error.
 */
#include "engine/atlas.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;

// "heart_2" differs from the defaults in pivot and ppu, so reading them is really tested; "plain"
// leaves both out to get the defaults.
constexpr std::string_view kCards = R"({
  "texture": "Cards/cards",
  "sprites": {
    "spade_1": {"rect": [0, 0, 120, 180], "pivot": [0.5, 0.5], "ppu": 100},
    "heart_2": {"rect": [120, 0, 120, 180], "pivot": [0.5, 1], "ppu": 200},
    "plain":   {"rect": [0, 180, 10, 20]}
  }
})";

TEST(Atlas, LookupHitsAndMisses) {
    TestFolder root;
    root.Write("Cards/cards.atlas.json", kCards);
    Resources resources(root.path());

    const auto heart = FindAtlasSprite(resources, "Cards/cards", "heart_2");
    ASSERT_TRUE(heart.has_value());
    EXPECT_EQ(heart->rect, (Rect{120, 0, 120, 180}));
    EXPECT_EQ(heart->pivot, (Vector2{0.5f, 1.f}));
    EXPECT_EQ(heart->pixelsPerUnit, 200.f);

    const auto plain = FindAtlasSprite(resources, "Cards/cards", "plain");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));  // defaults
    EXPECT_EQ(plain->pixelsPerUnit, 100.f);

    ScopedLogCapture capture;
    // An unknown sprite and an unknown atlas both give an empty result without an error.
    EXPECT_FALSE(FindAtlasSprite(resources, "Cards/cards", "club_13").has_value());
    EXPECT_FALSE(FindAtlasSprite(resources, "Cards/none", "spade_1").has_value());
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);

    const auto atlas = LoadAtlas(resources, "Cards/cards");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->texture(), "Cards/cards");
    EXPECT_EQ(atlas->sprites().size(), 3u);
}

TEST(Atlas, IsParsedOnceAndShared) {
    TestFolder root;
    root.Write("Cards/cards.atlas.json", kCards);
    Resources resources(root.path());
    const auto first = LoadAtlas(resources, "Cards/cards");
    for (int i = 0; i < 416; ++i) ASSERT_EQ(LoadAtlas(resources, "Cards/cards"), first);
    // Releasing the path drops the cached atlas, so the next load has to build a new object.
    resources.Release("Cards/cards");
    EXPECT_NE(LoadAtlas(resources, "Cards/cards"), first);
}

TEST(Atlas, MalformedSpritesAreSkippedWithAnError) {
    // In order: zero width, three numbers, negative x, a string for the rect, a pivot with one
    // number, zero ppu, and no rect.
    const std::string_view bad_sprites[] = {
        R"("rect": [0, 0, 0, 10])",          R"("rect": [0, 0, 10])",
        R"("rect": [-1, 0, 10, 10])",        R"("rect": "0 0 10 10")",
        R"("rect": [0, 0, 10, 10], "pivot": [1])", R"("rect": [0, 0, 10, 10], "ppu": 0)",
        R"("pivot": [0.5, 0.5])",
    };
    for (std::string_view body : bad_sprites) {
        // The valid neighbour "good" shows that one bad sprite doesn't cost the rest of the atlas.
        const std::string text = R"({"texture": "T/t", "sprites": {"good": {"rect": [0, 0, 1, 1]}, "bad": {)" +
                                 std::string(body) + "}}}";
        ScopedLogCapture capture;
        const auto atlas = Atlas::Parse(text, "T/t");
        ASSERT_NE(atlas, nullptr) << body;
        EXPECT_NE(atlas->Find("good"), nullptr);
        EXPECT_EQ(atlas->Find("bad"), nullptr) << body;
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << body;
    }
}

TEST(Atlas, MalformedFileGivesNullAndLogsOnce) {
    const std::string_view bad_files[] = {
        "not json", "[]", R"({"sprites": {}})", R"({"texture": "../outside", "sprites": {}})",
        R"({"texture": "T/t"})", R"({"texture": 3, "sprites": {}})",
    };
    for (std::string_view text : bad_files) {
        TestFolder root;
        root.Write("T/bad.atlas.json", text);
        // New for each text, so no cached result carries over. The failure itself is cached: four
        // requests for the same path log one error.
        Resources resources(root.path());
        ScopedLogCapture capture;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadAtlas(resources, "T/bad"), nullptr) << text;
        EXPECT_FALSE(FindAtlasSprite(resources, "T/bad", "x").has_value());
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << text;
    }
}

TEST(Atlas, DamagedTextNeverThrows) {
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    Random random(2024);
    const std::string original(kCards);
    for (int round = 0; round < 300; ++round) {
        std::string text = original;
        const int edits = random.Range(1, 6);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(text.size())));
            // The literal has 15 characters and a terminating NUL, so index 15 puts a NUL byte
            // into the text.
            text[at] = "{}[],:\"0-9ae \\\xff"[random.Range(0, 16)];
        }
        // Rounds 0, 7, 14 and so on also cut the text short, which leaves strings and braces open.
        if (round % 7 == 0) text.resize(static_cast<size_t>(random.Range(0, static_cast<int>(text.size()))));
        ScopedLogCapture capture;
        EXPECT_NO_THROW(Atlas::Parse(text, "damaged")) << text;
    }
}

}  // namespace
}  // namespace engine
