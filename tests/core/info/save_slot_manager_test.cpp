/*
 * Checks that save slots survive being written to and read from one JSON text, held under "_data_"
 * in the current engine::Preferences, and that damaged text is set aside instead of lost. The
 * usual path is Init, Load, then CreateSaveSlot when no slot was found; after that Save is
 * accepted. Preferences and the time source are process-wide, so the fixture installs its own, and
 * tests that swap in other preferences put the fixture's back before they end. The last test
 * covers DateTime, the text form and second count behind the slot times.
 */
#include "core/info/save_slot_manager.h"

#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "core/util/time_util.h"
#include "engine/base/log.h"
#include "engine/preferences.h"
#include "tests/engine/test_folder.h"

namespace Client::Info {
namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and May become 124 and 4. Fields not
// set here stay zero.
std::tm LocalAt(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return t;
}

class SaveSlotManagerTest : public ::testing::Test {
protected:
    SaveSlotManagerTest() {
        engine::Preferences::SetCurrent(&prefs_);
        // The fixed calendar time is what makes the create_time in the expected texts predictable.
        TimeUtil::SetSource(std::make_shared<FixedTimeSource>(0, LocalAt(2024, 5, 1, 9, 30, 0)));
    }
    // Both settings outlive a test, so they are reset here, before prefs_ is destroyed and its
    // pointer would dangle.
    ~SaveSlotManagerTest() override {
        engine::Preferences::SetCurrent(nullptr);
        TimeUtil::SetSource(nullptr);
    }
    // The start-up order: load, then make a slot when there is none.
    void StartUp(SaveSlotManager& manager) {
        manager.Init();
        manager.Load();
        if (!manager.hasSaveSlot()) manager.CreateSaveSlot();
    }

    engine::Preferences prefs_;
};

TEST_F(SaveSlotManagerTest, FirstRunBytes) {
    SaveSlotManager manager;
    // The constructor alone publishes the instance; Init() has not run yet.
    EXPECT_EQ(SaveSlotManager::instance(), &manager);
    StartUp(manager);
    ASSERT_NE(manager.selectedSaveSlot(), nullptr);
    EXPECT_TRUE(manager.Save());
    // The first slot created gets id 1 and becomes the selected one. Its create_time comes from
    // the fixed clock, while save_time is still the year-one minimum even though Save() has just
    // run.
    EXPECT_EQ(prefs_.GetString("_data_"),
              R"({"id_count":1,"info_list":[{"unique_id":1,"create_time":"2024-05-01T09:30:00",)"
              R"("save_time":"0001-01-01T00:00:00","user_info":"","game_info":"","option_info":""}],"selected_slot_uid":1})");
}

TEST_F(SaveSlotManagerTest, SaveBeforeLoadWritesNothing) {
    SaveSlotManager manager;
    manager.Init();
    // With nothing loaded or created, a save is refused, so it cannot put an empty list over
    // stored slots.
    EXPECT_FALSE(manager.Save());
    EXPECT_FALSE(prefs_.HasKey("_data_"));
    manager.Load();
    // Load() without a stored entry does not count as loaded; in the start-up order it is the slot
    // created next that makes saving possible.
    EXPECT_FALSE(manager.isLoaded());
}

TEST_F(SaveSlotManagerTest, TextsSurviveTwoLevelsOfJsonThroughAFile) {
    // The random suffix keeps runs at the same time from sharing a folder.
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("spider_prefs_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    // Mixes escaped quotes and backslashes with a raw newline, a tab, and UTF-8 characters of two
    // and four bytes. The text is escaped once inside the slot JSON and again when that JSON is
    // stored as a string in the file.
    const std::string user = "{\"nick\":\"a \\\"quoted\\\" \\\\ name\"}\n\ttab caf\xC3\xA9 \xF0\x9F\x83\x8F";
    const std::string game = R"({"game_id":1,"GamePlay":{"game_play_data":"{\"x\":[1,2]}"}})";
    {
        engine::Preferences file_prefs(dir / "prefs.json");
        engine::Preferences::SetCurrent(&file_prefs);
        SaveSlotManager manager;
        StartUp(manager);
        manager.selectedSaveSlot()->SetUserInfoText(user);
        manager.selectedSaveSlot()->SetGameInfoText(game);
        manager.selectedSaveSlot()->SetOptionInfoText("");
        EXPECT_TRUE(manager.Save());
    }
    {
        engine::Preferences file_prefs(dir / "prefs.json");
        engine::Preferences::SetCurrent(&file_prefs);
        SaveSlotManager manager;
        StartUp(manager);
        ASSERT_EQ(manager.GetCountOfSaveSlot(), 1);
        EXPECT_EQ(manager.userInfoTextOfSelectSlot(), user);
        EXPECT_EQ(manager.gameInfoTextOfSelectSlot(), game);
        EXPECT_EQ(manager.selectedSaveSlot()->createTime().ToText(), "2024-05-01T09:30:00");
    }
    // The last file_prefs is gone, so the current pointer has to move back to a living object.
    engine::Preferences::SetCurrent(&prefs_);
    std::filesystem::remove_all(dir);
}

TEST_F(SaveSlotManagerTest, StoredCounterGivesNextId) {
    // id_count is the last id given out, not the number of slots: with 3 stored the next slot gets
    // 4, although the only slot has id 2. Creating it leaves the selection on 2.
    prefs_.SetString("_data_", R"({"id_count":3,"info_list":[{"unique_id":2}],"selected_slot_uid":2})");
    SaveSlotManager manager;
    StartUp(manager);
    EXPECT_EQ(manager.CreateSaveSlot().uniqueID(), 4);
    EXPECT_EQ(manager.selectedSaveSlot()->uniqueID(), 2);
}

TEST_F(SaveSlotManagerTest, EmptyListLoadsThenStartUpCreatesNextId) {
    // An empty list is valid content, so no backup is made, and the counter still applies: the new
    // slot gets 5 + 1 = 6.
    prefs_.SetString("_data_", R"({"id_count":5,"info_list":[]})");
    SaveSlotManager manager;
    StartUp(manager);
    EXPECT_EQ(manager.selectedSaveSlot()->uniqueID(), 6);
    EXPECT_FALSE(prefs_.HasKey("_data_.unreadable"));
}

TEST_F(SaveSlotManagerTest, SaveTimeStaysAtYearOne) {
    SaveSlotManager manager;
    StartUp(manager);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(manager.Save());
        // Load() is enough to read the slots back without Init(). Each pass checks the stored
        // text, not just the value in memory.
        SaveSlotManager reloaded;
        reloaded.Load();
        EXPECT_EQ(reloaded.selectedSaveSlot()->saveTime(), DateTime::MinValue());
    }
}

TEST_F(SaveSlotManagerTest, DestroyingTheSelectedSlotClearsTheSelection) {
    SaveSlotManager manager;
    StartUp(manager);
    // Keeps the id instead of the slot itself, so the test does not rely on the slot staying in
    // place after the other is destroyed.
    const int second = manager.CreateSaveSlot().uniqueID();
    manager.DestroySaveSlot(1);
    // The remaining slot is not selected in its place; the selection stays empty until a known id
    // is chosen, and 99 is not one.
    EXPECT_EQ(manager.selectedSaveSlot(), nullptr);
    EXPECT_EQ(manager.GetCountOfSaveSlot(), 1);
    manager.SelectSaveSlot(99);
    EXPECT_EQ(manager.selectedSaveSlot(), nullptr);
    manager.SelectSaveSlot(second);
    EXPECT_EQ(manager.selectedSaveSlot()->uniqueID(), second);
    // One slot is left, at index 0, so index 1 is past the end and gives null.
    EXPECT_EQ(manager.GetSaveSlotByIndex(1), nullptr);
    EXPECT_EQ(manager.GetSaveSlotByUniqueID(1), nullptr);
}

// A damaged "_data_" text, whether it must be copied to the backup key, and the slot id selected
// after start-up.
struct CorruptCase {
    const char* name;
    const char* stored;
    bool backed_up;
    int selected_uid;
};

TEST_F(SaveSlotManagerTest, CorruptEntryKeepsTheTextAndStartsSafely) {
    // A readable counter is kept even when the list is not: "info_list object" has id_count 2 and
    // no usable slot, so start-up creates 3. Where nothing is readable, numbering starts again at
    // 1. Without a usable selection the first slot in the list is taken, not the lowest id: 2
    // before 1 selects 2. Duplicate ids and a missing or dangling selection need no backup.
    const CorruptCase cases[] = {
        {"garbage", "garbage", true, 1},
        {"array root", "[]", true, 1},
        {"number root", "5", true, 1},
        {"truncated", R"({"id_count":1,"info_list":[{"unique_id":1,)", true, 1},
        {"id_count text", R"({"id_count":"x","info_list":[{"unique_id":4}]})", true, 4},
        {"info_list object", R"({"id_count":2,"info_list":{"unique_id":1}})", true, 3},
        {"element 7", R"({"id_count":2,"info_list":[7,{"unique_id":2}],"selected_slot_uid":2})", true, 2},
        {"duplicate uids", R"({"id_count":2,"info_list":[{"unique_id":2,"user_info":"a"},{"unique_id":2,"user_info":"b"}]})",
         false, 2},
        {"bad date", R"({"id_count":1,"info_list":[{"unique_id":1,"create_time":"1.5.2024 09:30"}],"selected_slot_uid":1})",
         true, 1},
        {"no selection", R"({"id_count":2,"info_list":[{"unique_id":2},{"unique_id":1}]})", false, 2},
        {"dangling selection", R"({"id_count":2,"info_list":[{"unique_id":1}],"selected_slot_uid":9})", false, 1},
        {"user_info object", R"({"id_count":1,"info_list":[{"unique_id":1,"user_info":{"agree":true}}]})", true, 1},
    };
    for (const auto& c : cases) {
        // New preferences for each row, so a backup left by an earlier row cannot satisfy the
        // check.
        engine::Preferences prefs;
        engine::Preferences::SetCurrent(&prefs);
        prefs.SetString("_data_", c.stored);
        engine::ScopedLogCapture capture;
        SaveSlotManager manager;
        StartUp(manager);
        ASSERT_NE(manager.selectedSaveSlot(), nullptr) << c.name;
        EXPECT_EQ(manager.selectedSaveSlot()->uniqueID(), c.selected_uid) << c.name;
        EXPECT_EQ(prefs.HasKey("_data_.unreadable"), c.backed_up) << c.name;
        if (c.backed_up) {
            EXPECT_EQ(prefs.GetString("_data_.unreadable"), c.stored) << c.name;
        }
        // Also holds for the rows without a backup: a repaired selection or a duplicate id leaves
        // at least a warning.
        EXPECT_GT(capture.sink().Count(engine::LogLevel::Warn) + capture.sink().Count(engine::LogLevel::Error), 0u)
            << c.name;
        // Routine saves never touch the backup.
        ASSERT_TRUE(manager.Save());
        ASSERT_TRUE(manager.Save());
        if (c.backed_up) {
            EXPECT_EQ(prefs.GetString("_data_.unreadable"), c.stored) << c.name;
        }
        EXPECT_FALSE(prefs.HasKey("_data_.unreadable.1")) << c.name;
    }
    engine::Preferences::SetCurrent(&prefs_);
}

// "_data_" stored as a number, a flag, an object or null: kept aside as its JSON text with one log line,
// then a fresh slot.
TEST_F(SaveSlotManagerTest, WrongTypedEntryIsKeptAsideWithOneLine) {
    // Each text goes unquoted into the file's JSON, so "5" arrives as a number and "null" as a
    // real null, not as strings.
    for (const char* stored : {"5", "1.5", "true", R"({"id_count":1})", "null"}) {
        SCOPED_TRACE(stored);
        engine::testing::TestFolder folder;
        folder.Write("prefs.json", std::string(R"({"_data_":)") + stored + "}");
        engine::Preferences prefs(folder / "prefs.json");
        engine::Preferences::SetCurrent(&prefs);
        // Starts after the preferences file is read, so the single line counted below comes from
        // the manager's start-up.
        engine::ScopedLogCapture capture;
        SaveSlotManager manager;
        StartUp(manager);
        EXPECT_EQ(capture.sink().lines().size(), 1u);
        EXPECT_TRUE(capture.sink().Contains("_data_.unreadable"));
        EXPECT_EQ(prefs.GetString("_data_.unreadable"), stored);
        ASSERT_NE(manager.selectedSaveSlot(), nullptr);
        EXPECT_EQ(manager.selectedSaveSlot()->uniqueID(), 1);
        ASSERT_TRUE(manager.Save());
        EXPECT_EQ(prefs.GetString("_data_.unreadable"), stored);
    }
    engine::Preferences::SetCurrent(&prefs_);
}

TEST_F(SaveSlotManagerTest, DuplicateSlotsAreBothWrittenBack) {
    prefs_.SetString("_data_", R"({"id_count":2,"info_list":[{"unique_id":2,"user_info":"a"},{"unique_id":2,"user_info":"b"}]})");
    SaveSlotManager manager;
    StartUp(manager);
    // A lookup by id gives the first of the two slots; the second can't be reached this way but
    // has to be in the saved text, or its user info would be lost.
    EXPECT_EQ(manager.GetSaveSlotByUniqueID(2)->userInfoText(), "a");
    ASSERT_TRUE(manager.Save());
    EXPECT_NE(prefs_.GetString("_data_").find("\"user_info\":\"b\""), std::string::npos);
}

TEST_F(SaveSlotManagerTest, ASecondDifferentUnreadableTextGetsItsOwnKey) {
    SaveSlotManager::KeepUnreadable("", "first");
    // The same text again is recognised and takes no new key; only the different one below moves
    // on to ".1".
    SaveSlotManager::KeepUnreadable("", "first");
    SaveSlotManager::KeepUnreadable("", "second");
    EXPECT_EQ(prefs_.GetString("_data_.unreadable"), "first");
    EXPECT_EQ(prefs_.GetString("_data_.unreadable.1"), "second");
    EXPECT_FALSE(prefs_.HasKey("_data_.unreadable.2"));
}

TEST(DateTime, TextFormAndParse) {
    EXPECT_EQ(DateTime::MinValue().ToText(), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::Parse("2024-02-29T23:59:59")->ToText(), "2024-02-29T23:59:59");
    // Parse takes just the form ToText writes. Refused here are a 29 February outside a leap year,
    // month 13, a space for the "T", hour 24 and a trailing "Z".
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-05-01 09:30:00", "1.5.2024 09:30",
                            "2024-05-01T24:00:00", "", "2024-05-01T09:30:00Z"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((DateTime{2021, 3, 14, 18, 30, 0}.Date()), (DateTime{2021, 3, 14, 0, 0, 0}));
    EXPECT_EQ(DateTime::MinValue().TotalSeconds(), 0);
    // Covers a leap day, the first day after February in year 1, and the last day of year 9999.
    for (const DateTime& v : {DateTime{2024, 2, 29, 23, 59, 59}, DateTime{1, 3, 1, 0, 0, 1}, DateTime{9999, 12, 31, 1, 2, 3}}) {
        EXPECT_EQ(DateTime::FromTotalSeconds(v.TotalSeconds()), v) << v.ToText();
    }
    // 2024 is a leap year, so 29 February lies between the two dates and they are two days apart,
    // not one.
    EXPECT_EQ((DateTime{2024, 3, 1, 0, 0, 0}.TotalSeconds() - DateTime{2024, 2, 28, 0, 0, 0}.TotalSeconds()), 2 * 86400);
}

}  // namespace
}  // namespace Client::Info
