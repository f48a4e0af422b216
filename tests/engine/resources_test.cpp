/*
 * Exercises lookup and caching of files under one root folder. The fixture prepares two temporary
 * folders, the root and another beside it that links can point to, and each test builds its own
 * Resources, so no cache carries over. Loads go from path check to extension search to cache; the
 * tests watch the returned pointers, the captured log and the cache count. Shared pointer equality
 * is how they tell a cached copy from a new one.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        outside_.Write("secret.txt", "outside");
        outside_.Write("dir/passwd.txt", "outside");
        root_.Write("a/b.txt", "inside");
        root_.Write("Data/GameSpiderData.json", "{}");
    }
    TestFolder outside_;
    TestFolder root_;
};

TEST_F(ResourcesTest, UnsafePathsAreRefusedWithAnError) {
    // The path "link_out" looks ordinary and gains its .txt during the search; only following the
    // link shows that it leaves the root. "dir_out/passwd" does the same through a linked
    // directory.
    fs::create_symlink(outside_ / "secret.txt", root_ / "link_out.txt");
    fs::create_directory_symlink(outside_ / "dir", root_ / "dir_out");
    // The explicit length 8 keeps the NUL and what follows. Built from the bare literal the string
    // would end at "a/b", which names an existing file.
    const std::string with_nul("a/b\0.txt", 8);
    const std::string cases[] = {"../x",   "/etc/passwd", "a/../../b", "a\\b", "",         "a//b",
                                 "a/",     "./a/b",       "a/./b",     "..",   with_nul,   "link_out",
                                 "dir_out/passwd"};
    Resources resources(root_.path());
    for (const auto& path : cases) {
        // A new capture for each path makes the count of one apply to that path alone.
        ScopedLogCapture capture;
        EXPECT_EQ(resources.LoadText(path), nullptr) << path;
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << path;
    }
    // IsSafePath is static and has no root to look in, so the link cases are not repeated here.
    for (std::string_view path : {"../x", "/etc/passwd", "a/../../b", "a\\b", ""})
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    EXPECT_TRUE(Resources::IsSafePath("DefinitionData/card_table"));
}

TEST_F(ResourcesTest, SymlinkThatStaysInsideIsAllowed) {
    fs::create_symlink(root_ / "a/b.txt", root_ / "alias.txt");
    Resources resources(root_.path());
    ASSERT_NE(resources.LoadText("alias"), nullptr);
    EXPECT_EQ(*resources.LoadText("alias"), "inside");
}

TEST_F(ResourcesTest, RefusedNulPathIsLoggedReadably) {
    Resources resources(root_.path());
    ScopedLogCapture capture;
    resources.LoadText(std::string("a\0b", 3));
    // The log must hold the four visible characters \x00 in place of the raw byte, which could cut
    // the line short.
    EXPECT_TRUE(capture.sink().Contains("a\\x00b"));
}

TEST_F(ResourcesTest, MissingResourceGivesNullWithADebugLineOnly) {
    Resources resources(root_.path());
    ScopedLogCapture capture;
    EXPECT_EQ(resources.LoadText("DefinitionData/none_table"), nullptr);
    EXPECT_EQ(resources.LoadBytes("none.png"), nullptr);
    EXPECT_FALSE(resources.ResolveTexture("none"));
    EXPECT_FALSE(resources.ResolveAudio("none"));
    EXPECT_FALSE(resources.ResolveFont("none"));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 0u);
    // One line for each of the five calls above, whether it reports a miss by a null pointer or by
    // an empty optional.
    EXPECT_EQ(capture.sink().Count(LogLevel::Debug), 5u);
}

TEST_F(ResourcesTest, EachTypeFindsItsExtensionsInOrder) {
    struct Case {
        std::vector<std::string> files;
        std::string path;
        // A member pointer lets one table drive the different resolvers, which share this
        // signature.
        std::optional<fs::path> (Resources::*resolve)(std::string_view) const;
        std::string expected;
    };
    // Rows with two files fix the priority: .ogg before .wav, .ttf before .ttc. The rows with only
    // tap.wav or body.ttc show that the later extension is still tried.
    const Case cases[] = {
        {{"Cards/front.png"}, "Cards/front", &Resources::ResolveTexture, "Cards/front.png"},
        {{"Sound/move.wav", "Sound/move.ogg"}, "Sound/move", &Resources::ResolveAudio, "Sound/move.ogg"},
        {{"Sound/tap.wav"}, "Sound/tap", &Resources::ResolveAudio, "Sound/tap.wav"},
        {{"Fonts/body.ttc"}, "Fonts/body", &Resources::ResolveFont, "Fonts/body.ttc"},
        {{"Fonts/main.ttf", "Fonts/main.ttc"}, "Fonts/main", &Resources::ResolveFont, "Fonts/main.ttf"},
        {{"Atlas/cards.atlas.json"}, "Atlas/cards", &Resources::ResolveAtlas, "Atlas/cards.atlas.json"},
        {{"Tpl/card.tpl.json"}, "Tpl/card", &Resources::ResolveTemplate, "Tpl/card.tpl.json"},
        // A path given with its extension is taken as it is.
        {{"Cards/back.png"}, "Cards/back.png", &Resources::ResolveTexture, "Cards/back.png"},
    };
    for (const auto& c : cases) {
        // A folder per row keeps one row's files from satisfying another's lookup.
        TestFolder root;
        for (const auto& file : c.files) root.Write(file, "x");
        Resources resources(root.path());
        const auto found = (resources.*c.resolve)(c.path);
        ASSERT_TRUE(found.has_value()) << c.path;
        // Canonical form on the expected side too, as the temporary folder's own path may run
        // through a link.
        EXPECT_EQ(*found, fs::canonical(root / c.expected)) << c.path;
    }
}

TEST_F(ResourcesTest, TextTriesXmlThenJsonThenTxt) {
    root_.Write("T/one.txt", "txt");
    root_.Write("T/one.json", "json");
    root_.Write("T/two.txt", "txt");
    root_.Write("T/two.xml", "xml");
    root_.Write("T/two.json", "json");
    Resources resources(root_.path());
    // T/one has no .xml, so .json wins over .txt; T/two has all three and gives .xml.
    EXPECT_EQ(*resources.LoadText("T/one"), "json");
    EXPECT_EQ(*resources.LoadText("T/two"), "xml");
    EXPECT_EQ(*resources.LoadText("Data/GameSpiderData"), "{}");
}

TEST_F(ResourcesTest, CacheSharesOneCopyUntilReleased) {
    Resources resources(root_.path());
    const auto first = resources.LoadText("a/b");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(resources.LoadText("a/b"), first);

    root_.Write("a/b.txt", "changed");
    EXPECT_EQ(*resources.LoadText("a/b"), "inside");  // still the cached copy
    resources.Release("a/b");
    const auto second = resources.LoadText("a/b");
    // first still holds the old text, so its address cannot be reused and differing pointers do
    // mean a new copy.
    EXPECT_NE(second, first);
    EXPECT_EQ(*second, "changed");
    EXPECT_EQ(*first, "inside");  // a holder keeps its copy after the release

    const auto bytes = resources.LoadBytes("a/b.txt");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(resources.LoadBytes("a/b.txt"), bytes);
    resources.ClearCache();
    // Text and bytes were both cached; one call drops them together.
    EXPECT_EQ(resources.cachedCount(), 0u);
}

TEST_F(ResourcesTest, TypedCacheIsKeyedByTypeAndPathAndDoesNotKeepFailures) {
    Resources resources(root_.path());
    int builds = 0;
    auto build_int = [&]() -> std::shared_ptr<const int> {
        ++builds;
        return std::make_shared<const int>(7);
    };
    const auto a = resources.LoadCached<int>("a/b", build_int);
    EXPECT_EQ(resources.LoadCached<int>("a/b", build_int), a);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(*resources.LoadText("a/b"), "inside");  // same path, other type: its own entry

    int failures = 0;
    // The return type is spelled out because a lambda returning only nullptr would deduce
    // std::nullptr_t.
    auto fail = [&]() -> std::shared_ptr<const double> {
        ++failures;
        return nullptr;
    };
    EXPECT_EQ(resources.LoadCached<double>("a/b", fail), nullptr);
    EXPECT_EQ(resources.LoadCached<double>("a/b", fail), nullptr);
    // A null result is not stored, so the second request runs the builder again and may succeed
    // once the cause is gone.
    EXPECT_EQ(failures, 2);

    // Release takes no type: the int and the text stored under this path both go, and the next int
    // load has to build again.
    resources.Release("a/b");
    EXPECT_EQ(resources.cachedCount(), 0u);
    resources.LoadCached<int>("a/b", build_int);
    EXPECT_EQ(builds, 2);
}

}  // namespace
}  // namespace engine
