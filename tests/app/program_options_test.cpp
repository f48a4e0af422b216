/*
 * Checks the command line parser, its error text and the choice of the default data folder. The
 * parser returns an optional and fills an error string passed in by the caller; the tests hold the
 * two together, so a refusal has a message and a success leaves it empty.
 */
#include "app/program_options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// One command line and whether it is accepted; check only labels the failure output.
struct ParseCase {
    std::vector<std::string> args;
    bool ok;
    std::string check;  // what the case is about
};

TEST(ProgramOptions, ParsesEveryOptionAndRefusesBadValues) {
    std::string error;
    auto all = ParseProgramOptions({"--headless", "--frames", "120", "--size", "1080x1920", "--data-dir", "/tmp/d",
                                    "--screenshot", "out.png", "--trace"},
                                   error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->headless);
    EXPECT_EQ(all->frames, 120u);
    EXPECT_EQ(all->width, 1080);
    EXPECT_EQ(all->height, 1920);
    EXPECT_EQ(all->data_dir, "/tmp/d");
    EXPECT_EQ(all->screenshot, std::filesystem::path("out.png"));
    EXPECT_TRUE(all->trace);

    // Both ends of the size range are covered: 0 is refused, 8192 is accepted on both sides, and
    // 8193 on one side is enough to refuse.
    const std::vector<ParseCase> cases = {
        {{}, true, "no options"},
        {{"--help"}, true, "help"},
        {{"--frames"}, false, "missing value"},
        {{"--frames", "0"}, false, "zero frames"},
        {{"--frames", "-3"}, false, "negative frames"},
        {{"--frames", "12x"}, false, "trailing junk"},
        {{"--size", "540"}, false, "size without x"},
        {{"--size", "0x960"}, false, "zero width"},
        {{"--size", "99999x10"}, false, "too wide"},
        {{"--size", "8192x8192"}, true, "the largest screen"},
        {{"--size", "8193x10"}, false, "one past the widest"},
        {{"--size", "16384x16384"}, false, "past the maximum on both sides"},
        {{"--data-dir", ""}, false, "empty folder"},
        {{"--bogus"}, false, "unknown option"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        // The string is shared by all cases. Without the clear, the message from refusing 99999x10
        // would still be there when 8192x8192 is accepted, and the empty check would fail.
        error.clear();
        EXPECT_EQ(ParseProgramOptions(c.args, error).has_value(), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

TEST(ProgramOptions, OversizeScreenNamesTheMaximum) {
    std::string error;
    EXPECT_FALSE(ParseProgramOptions({"--size", "16384x16384"}, error));
    // The message quotes the value as it was typed.
    EXPECT_EQ(error, "--size wants WIDTHxHEIGHT (1 to 8192 each), not '16384x16384'");
    EXPECT_NE(std::string(UsageText()).find("at most 8192 a side"), std::string::npos);
}

TEST(ProgramOptions, DataDirFollowsXdgThenHome) {
    // The first argument wins when it is an absolute path. An empty or relative one falls back to
    // the home folder, and with both null the result is a folder relative to the working
    // directory.
    EXPECT_EQ(DefaultDataDir("/x/data", "/home/u"), std::filesystem::path("/x/data/spider"));
    EXPECT_EQ(DefaultDataDir("", "/home/u"), std::filesystem::path("/home/u/.local/share/spider"));
    EXPECT_EQ(DefaultDataDir("relative", "/home/u"), std::filesystem::path("/home/u/.local/share/spider"));
    EXPECT_EQ(DefaultDataDir(nullptr, nullptr), std::filesystem::path("spider-data"));
}

}  // namespace
}  // namespace app
