/*
 * Checks a typed key and value store that lives in memory or in a JSON file. Values must survive a
 * save and a reload, and damaged files are moved aside instead of being lost. Saving writes a
 * temporary file and then renames it, and a forked child process that exits partway shows that the
 * old file or the new one is left whole. The last test covers where the data folder is placed,
 * using environment variables that it restores.
 */
#include "engine/preferences.h"

#include <climits>
#include <cstdlib>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;
namespace fs = std::filesystem;

TEST(Preferences, NeverWrittenKeysReadZeroOrEmpty) {
    Preferences prefs;
    EXPECT_EQ(prefs.GetInt("count"), 0);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.f);
    EXPECT_EQ(prefs.GetString("_data_"), "");
    EXPECT_EQ(prefs.GetInt("count", 5), 5);
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_TRUE(prefs.Save());  // in memory: nothing to write
}

TEST(Preferences, TypedReadsOfAnotherTypeGiveTheDefault) {
    Preferences prefs;
    prefs.SetString("s", "12");
    prefs.SetInt("i", 3);
    prefs.SetFloat("f", 2.5f);
    // Reads do not convert: the text "12" is not taken as a number, and the caller's default comes
    // back as if the key were absent.
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetFloat("i", -1.f), -1.f);  // an int is not a float
    EXPECT_EQ(prefs.GetFloat("s", -1.f), -1.f);
    EXPECT_EQ(prefs.GetFloat("f", -1.f), 2.5f);
    // The stored text is the JSON form of the value, so a string shows its quotes, while an absent
    // key gives an empty text.
    EXPECT_EQ(prefs.GetStoredText("s"), "\"12\"");
    EXPECT_EQ(prefs.GetStoredText("i"), "3");
    EXPECT_EQ(prefs.GetStoredText("absent"), "");
    prefs.DeleteKey("i");
    EXPECT_FALSE(prefs.HasKey("i"));
    EXPECT_TRUE(prefs.HasKey("s"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("s"));
}

TEST(Preferences, NonFiniteFloatIsRefused) {
    Preferences prefs;
    prefs.SetFloat("f", 1.5f);
    ScopedLogCapture capture;
    // JSON has no way to write NaN or infinity, so such a value is turned away when it is set: "f"
    // keeps its earlier 1.5 and "g" is never created.
    prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("g", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("f"), 1.5f);
    EXPECT_FALSE(prefs.HasKey("g"));
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2u);
}

// Builds one very long string value, over 80,000 characters from the runs of x alone, thick with
// quotes, backslashes and Korean text. The store has to escape it and give it back unchanged.
std::string LongNestedJson() {
    std::string text = R"({"id_count":40,"selected_slot_uid":7,"info_list":[)";
    for (int i = 0; i < 40; ++i) {
        if (i) text += ",";
        text += R"({"unique_id":)" + std::to_string(i) +
                R"(,"user_info":"{\"nick_name\":\"플레이어 \\\")" + std::to_string(i) +
                R"(\\\"\",\"deep\":{\"a\":[1,2,{\"b\":\"\\u00e9\"}]}}","game_info":"")" + std::string(2000, 'x') +
                R"("})";
    }
    return text + "]}";
}

TEST(Preferences, FileRoundTripsEveryKindOfValue) {
    struct StringCase {
        std::string key, value;
    };
    const StringCase strings[] = {
        {"quotes", R"(say "hi" and \"escaped\")"},
        {"korean", "한국어 텍스트"},
        {"emoji", "\xF0\x9F\x83\x8F joker"},
        {"empty", ""},
        {"", "empty key"},
        {"control", std::string("tab\tnew\nline\x01\0end", 17)},
        {"_data_", LongNestedJson()},
    };
    // The smallest and largest int are here to catch a store that narrows or rounds on the way.
    const std::pair<std::string, int> ints[] = {{"zero", 0}, {"min", INT_MIN}, {"max", INT_MAX}, {"neg", -42}};
    const std::pair<std::string, float> floats[] = {{"tenth", 0.1f}, {"whole", 3.f}, {"big", 1e30f}, {"neg", -2.75f}};

    TestFolder folder;
    const auto file = folder / "spider/prefs.json";
    {
        Preferences prefs(file);
        for (const auto& c : strings) prefs.SetString(c.key, c.value);
        // The prefixes keep the tables apart, since both contain "neg" and the later write would
        // replace the earlier one.
        for (const auto& [key, value] : ints) prefs.SetInt("i_" + key, value);
        for (const auto& [key, value] : floats) prefs.SetFloat("f_" + key, value);
        ASSERT_TRUE(prefs.Save());
    }
    // A second store on the same path reads from disk, so nothing can come from the first one's
    // memory.
    Preferences reloaded(file);
    for (const auto& c : strings) EXPECT_EQ(reloaded.GetString(c.key), c.value) << c.key;
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt("i_" + key), value) << key;
    // Floats are compared exactly, so 0.1f has to be written with enough digits, and 3.f has to be
    // stored in a form that still reads as a float.
    for (const auto& [key, value] : floats) EXPECT_EQ(reloaded.GetFloat("f_" + key), value) << key;
    EXPECT_FALSE(fs::exists(folder / "spider/prefs.json.tmp"));
}

TEST(Preferences, InvalidUtf8IsReplacedInsteadOfFailingTheSave) {
    TestFolder folder;
    Preferences prefs(folder / "prefs.json");
    // The literal is split because a hex escape takes in all the hex digits that follow, and the
    // letter b is one of them.
    prefs.SetString("bad", "a\xFF" "b");
    prefs.SetInt("kept", 9);
    ASSERT_TRUE(prefs.Save());
    Preferences reloaded(folder / "prefs.json");
    // The invalid byte becomes EF BF BD, the UTF-8 form of the replacement character U+FFFD, while
    // the letters around it stay.
    EXPECT_EQ(reloaded.GetString("bad"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(reloaded.GetInt("kept"), 9);
}

TEST(Preferences, OutOfRangeIntegerReadsTheDefault) {
    TestFolder folder;
    folder.Write("prefs.json", R"({"big": 10000000000, "neg": -10000000000, "ok": 12, "whole": 12.0})");
    Preferences prefs(folder / "prefs.json");
    // Ten billion does not fit an int, whose largest value here is 2147483647; the default is
    // returned instead of a wrapped or clamped number.
    EXPECT_EQ(prefs.GetInt("big", -1), -1);
    EXPECT_EQ(prefs.GetInt("neg", -1), -1);
    EXPECT_EQ(prefs.GetInt("ok"), 12);
    EXPECT_EQ(prefs.GetFloat("ok", -1.f), -1.f);  // a float read of an int entry gives the default
    EXPECT_EQ(prefs.GetFloat("whole", -1.f), 12.f);
    // The way a number is written decides its type: 12 is an int and 12.0 is a float, and neither
    // reads as the other.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
}

TEST(Preferences, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    // An empty file counts as corrupt, and so does valid JSON whose top level is not an object,
    // such as the array and the quoted text.
    const std::string_view corrupt[] = {"not json", "[1, 2]", "", R"({"a": )", "\"text\"", std::string_view("\x00\x01", 2)};
    for (std::string_view content : corrupt) {
        TestFolder folder;
        const auto file = folder.Write("prefs.json", content);
        ScopedLogCapture capture;
        Preferences prefs(file);
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u) << content;
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(TestFolder::Read(folder / "prefs.json.bad"), content);
        // The file is moved and not copied, so the original path is free for the next save.
        EXPECT_FALSE(fs::exists(file));

        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(TestFolder::Read(folder / "prefs.json.bad"), content);  // never overwritten
        EXPECT_EQ(Preferences(file).GetInt("a"), 1);
    }
}

TEST(Preferences, SecondCorruptFileDoesNotReplaceTheFirstBackup) {
    TestFolder folder;
    const auto file = folder / "prefs.json";
    folder.Write("prefs.json", "first bad");
    { Preferences prefs(file); }
    folder.Write("prefs.json", "second bad");
    ScopedLogCapture capture;
    Preferences prefs(file);
    // The first backup keeps its name, and the next corrupt file gets a number added to the
    // ending, so neither content is lost.
    EXPECT_EQ(TestFolder::Read(folder / "prefs.json.bad"), "first bad");
    EXPECT_EQ(TestFolder::Read(folder / "prefs.json.bad.1"), "second bad");
}

TEST(Preferences, UnreadablePathIsNeverWrittenOver) {
    TestFolder folder;
    // A folder sits where the file should be, so the path exists but cannot be read as a file.
    fs::create_directories(folder / "prefs.json/inner");
    ScopedLogCapture capture;
    Preferences prefs(folder / "prefs.json");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::is_directory(folder / "prefs.json/inner"));
    // At least two errors are expected over opening the store and trying to save it.
    EXPECT_GE(capture.sink().Count(LogLevel::Error), 2u);
}

TEST(Preferences, FailedWriteReportsFalse) {
    TestFolder folder;
    folder.Write("blocker", "a file where the folder should be");
    ScopedLogCapture capture;
    // The parent of this path is a regular file, so no folder can be made there. Opening the store
    // and the failed save together log exactly one error.
    Preferences prefs(folder / "blocker/prefs.json");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);
}

// Runs a save in a child process that dies at `stage`, as a power cut or kill would.
void SaveAndDieAt(const fs::path& file, Preferences::SaveStage stage) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit on both paths, which skips destructors and exit handlers, so
    // it cannot go on to run the rest of the tests or clean up what belongs to the parent.
    if (child == 0) {
        Preferences prefs(file);
        prefs.SetString("slot", "new");
        // The observer is called from inside Save, so exiting here stops the work right after the
        // chosen stage. Exit code 0 means the stage was reached; 1 means that Save returned
        // without passing it.
        prefs.SetSaveObserver([stage](Preferences::SaveStage reached) {
            if (reached == stage) ::_exit(0);
        });
        prefs.Save();
        ::_exit(1);
    }
    int status = 0;
    // Waiting for the child makes sure it is done with the file before the caller looks at it.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save did not reach the stage";
}

TEST(Preferences, WriteInterruptedBeforeTheRenameKeepsTheOldFile) {
    TestFolder folder;
    const auto file = folder / "prefs.json";
    {
        Preferences prefs(file);
        prefs.SetString("slot", "old");
        prefs.SetInt("other", 5);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string before = TestFolder::Read(file);

    // Here the temporary file is complete but has not taken the place of the real one, so the old
    // bytes must be unchanged.
    SaveAndDieAt(file, Preferences::SaveStage::TempWritten);
    EXPECT_EQ(TestFolder::Read(file), before);
    {
        ScopedLogCapture capture;
        Preferences reloaded(file);
        EXPECT_EQ(reloaded.GetString("slot"), "old");
        EXPECT_EQ(reloaded.GetInt("other"), 5);
        EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);  // the leftover temp file is not an error
        reloaded.SetString("slot", "after");
        // The next save must succeed with the temporary file of the dead process still in the
        // folder.
        ASSERT_TRUE(reloaded.Save());
    }
    EXPECT_EQ(Preferences(file).GetString("slot"), "after");

    // Once the rename is done the new content counts, even though Save never returned in the
    // child.
    SaveAndDieAt(file, Preferences::SaveStage::Renamed);
    EXPECT_EQ(Preferences(file).GetString("slot"), "new");
}

TEST(Preferences, DefaultDataFolderFollowsXdg) {
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    // The values are copied at once, because a later setenv or unsetenv may make the pointers from
    // getenv invalid.
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    const char* old_home = std::getenv("HOME");
    const std::string saved_home = old_home ? old_home : "";

    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Preferences::DefaultDataFolder("spider"), fs::path("/data/xdg/spider"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/player", 1);
    // A relative XDG path is ignored, as if it were unset, and the folder under HOME is used
    // instead.
    EXPECT_EQ(Preferences::DefaultDataFolder("spider"), fs::path("/home/player/.local/share/spider"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::DefaultDataFolder("spider"), fs::path("/home/player/.local/share/spider"));

    // The environment belongs to the whole process, so it is put back for later tests.
    // XDG_DATA_HOME is already unset by now and needs setting only if it had a value, while HOME
    // was overwritten and so has to be set or removed.
    if (old_xdg) ::setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    if (old_home) ::setenv("HOME", saved_home.c_str(), 1); else ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
