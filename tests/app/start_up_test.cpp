/*
 * Checks start-up at two levels. The StartUpBoot tests run the whole program headless on a
 * temporary folder and read its trace and prefs.json afterwards. The others call StartUp::Run
 * directly on preferences and resources they install through SetCurrent, then change options or
 * pause and look at the effect. SetCurrent is given pointers to objects the test itself owns, so
 * each test or fixture sets them back to null before those objects go away. Saved state travels
 * through the _data_ preference, a slot list whose option_info is itself JSON text.
 */
#include "app/start_up.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/program.h"
#include "core/base/game_sound_manager.h"
#include "core/info/game_option_info_manager.h"
#include "core/info/option_infos.h"
#include "engine/audio_recorder.h"
#include "engine/base/log.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "rule/event_agent.h"
#include "table/slot_group_manager.h"
#include "tests/app/traced_run.h"
#include "tests/table/table_fixture.h"

namespace app {
namespace {

// Boots the program headless for a few frames on one data folder; the frame limit counts as quit.
class StartUpBoot : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs in separate folders. Clearing the
        // folder first removes what an aborted run under the same name may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("spider_start_up_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The trace of one run, and its exit code.
    std::string Boot(int* code = nullptr) {
        // Starts at -1 so that a code that was never set cannot pass for the 0 of a clean exit.
        int rc = -1;
        const std::string trace = testing::RunTraced(testing::TracedOptions(dir_, 3), rc);
        if (code) *code = rc;
        return trace;
    }

    // With exceptions turned off, a missing, empty or broken file gives a discarded value instead
    // of a throw. The is_object assertions in the tests then report it as a plain failure.
    nlohmann::json Prefs() const {
        std::ifstream in(dir_ / "prefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    }

    void WritePrefs(const nlohmann::json& prefs) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next Boot reads it. The folder must already exist, because a file stream does not
        // create it.
        std::ofstream(dir_ / "prefs.json") << prefs.dump();
    }

    // Returns the text from the first match to the end of that line, without what stands before
    // the match. Searching "options: " in "default options: a" gives "options: a". No match gives
    // an empty string, and a last line without a newline is taken to its end.
    static std::string LineWith(const std::string& trace, const std::string& what) {
        const auto at = trace.find(what);
        if (at == std::string::npos) return {};
        return trace.substr(at, trace.find('\n', at) - at);
    }

    std::filesystem::path dir_;
};

TEST_F(StartUpBoot, FreshFolderCreatesASlotAndQuitSavesIt) {
    int code = -1;
    const std::string trace = Boot(&code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(trace.find("slot created"), std::string::npos) << trace;
    EXPECT_NE(trace.find("table Card: 52 rows"), std::string::npos) << trace;
    EXPECT_NE(trace.find("default options: "), std::string::npos) << trace;
    const auto prefs = Prefs();
    ASSERT_TRUE(prefs.is_object());
    ASSERT_TRUE(prefs.contains("_data_"));
    // The slot list is a string, so dump escapes the quotes inside it. Searching for the bare word
    // works whether or not it is quoted.
    EXPECT_NE(prefs["_data_"].dump().find("bgm"), std::string::npos) << "the option text is in the slot";
}

TEST_F(StartUpBoot, SecondBootLoadsTheSlotWithTheSameOptions) {
    const std::string first = Boot();
    // Read before the second boot, because quitting that run may write the file again.
    const std::string saved = Prefs().value("_data_", nlohmann::json()).dump();
    const std::string second = Boot();
    EXPECT_NE(second.find("slot loaded"), std::string::npos) << second;
    EXPECT_EQ(second.find("slot created"), std::string::npos);
    EXPECT_EQ(second.find("default options"), std::string::npos) << "the saved options load";
    const std::string defaults = LineWith(first, "default options: ");
    // The first match is the loaded line only because the trace holds no "default options" line,
    // as checked just above.
    const std::string loaded = LineWith(second, "options: ");
    ASSERT_FALSE(defaults.empty());
    // Dropping the 8 characters of "default " leaves two lines that must be equal, so the options
    // are compared in full and not only by their presence.
    EXPECT_EQ(loaded, defaults.substr(std::string("default ").size()));
    EXPECT_NE(saved.find("bgm"), std::string::npos);
}

TEST_F(StartUpBoot, CorruptSlotListIsKeptAndAFreshSlotIsMade) {
    // SetUp removed the folder, and this time a file has to be in it before the program runs.
    std::filesystem::create_directories(dir_);
    const std::string corrupt = "{\"slots\": [trunc";
    // Only the value of _data_ is cut short. The preferences file around it is valid JSON, so it
    // is the slot list that fails to parse and not the whole file.
    WritePrefs(nlohmann::json{{"_data_", corrupt}});
    int code = -1;
    const std::string trace = Boot(&code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(trace.find("slot created"), std::string::npos) << trace;
    const auto prefs = Prefs();
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("_data_.unreadable", std::string()), corrupt);
    ASSERT_TRUE(prefs.contains("_data_"));
    // The old text must survive under the backup key alone; the live key has to hold the new list
    // by now.
    EXPECT_NE(prefs["_data_"].dump(), nlohmann::json(corrupt).dump());
}

// Without the engine: an option change after start-up reaches its handler and the next background save;
// coming back saves nothing.
TEST(StartUp, BackgroundSavesChangedOptionsBeforePlayerRecordsLoad) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Preferences prefs;
    engine::Localization localization;
    ASSERT_TRUE(localization.Load(resources));
    // Starting from English makes the later switch to Korean visible as a change.
    ASSERT_TRUE(localization.SetCurrentLanguage("English"));
    engine::Resources::SetCurrent(&resources);
    engine::Preferences::SetCurrent(&prefs);
    engine::Localization::SetCurrent(&localization);
    {
        // Declared before start_up, so it is destroyed after it. The inner scope ends both while
        // the three current objects are still installed.
        Client::Rule::EventAgent agent;
        StartUp start_up;
        start_up.Run();
        auto* options = Client::Info::GameOptionInfoManager::instance();
        ASSERT_NE(options, nullptr);
        auto* local = options->GetGameInfoByGameOptionType<Client::Info::LocalizationGameOptionInfo>(
            Client::Info::GameOptionType::Localization);
        auto* base = options->GetGameInfoByGameOptionType<Client::Info::BaseGameOptionInfo>(
            Client::Info::GameOptionType::Base);
        ASSERT_NE(local, nullptr);
        ASSERT_NE(base, nullptr);
        // The language changes at once through the option's handler, while the saved text has to
        // wait for the pause below.
        local->SetLanguage("Korean");
        EXPECT_EQ(localization.CurrentLanguage(), "Korean");
        base->SetLeftHand(true);  // no pile-group registry: nothing happens
        // The foreground call comes first, while the change is still unsaved. In the other order
        // the text would already hold Korean and the check would prove nothing.
        start_up.OnPause(false);
        EXPECT_EQ(prefs.GetString("_data_").find("Korean"), std::string::npos) << "foreground saves nothing";
        start_up.OnPause(true);
        const std::string saved = prefs.GetString("_data_");
        EXPECT_NE(saved.find("Korean"), std::string::npos) << saved;
        EXPECT_NE(saved.find("left_hand"), std::string::npos);
    }
    // The objects are locals of this test, so the global pointers must be cleared before it
    // returns, or a later test would find them dangling.
    engine::Localization::SetCurrent(nullptr);
    engine::Preferences::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
}

// Unreadable saved options are kept under the option record's backup key, and the defaults apply.
TEST(StartUp, UnreadableOptionsAreKeptAside) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    engine::Preferences prefs;
    engine::Preferences::SetCurrent(&prefs);
    // The text breaks off inside the word true. It sits in option_info as a string, so the slot
    // itself can still be read and selected.
    const std::string options = R"({"Base":{"bgm":tru)";
    nlohmann::json slot = {{"unique_id", 1}, {"create_time", "2024-05-01T09:30:00"},
                           {"save_time", "0001-01-01T00:00:00"}, {"user_info", ""}, {"game_info", ""},
                           {"option_info", options}};
    // selected_slot_uid is 1 to match the slot's unique_id, so Run has an existing slot to load
    // instead of making a new one.
    prefs.SetString("_data_", nlohmann::json{{"id_count", 1}, {"info_list", {slot}}, {"selected_slot_uid", 1}}.dump());
    {
        // The capture has to be in place before Run, since the message naming the backup key is
        // logged there.
        engine::ScopedLogCapture capture;
        StartUp start_up;
        start_up.Run();
        EXPECT_TRUE(capture.sink().Contains("_data_.unreadable.option_info"));
    }
    EXPECT_EQ(prefs.GetString("_data_.unreadable.option_info"), options);
    engine::Preferences::SetCurrent(nullptr);
    engine::Resources::SetCurrent(nullptr);
}

// The music option as saved decides at start-up: off stops the music that plays, on leaves it alone.
TEST(StartUp, SavedMusicOptionAppliesOnceAtStart) {
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    engine::Resources::SetCurrent(&resources);
    for (const bool bgm : {false, true}) {
        SCOPED_TRACE(bgm ? "music on" : "music off");
        engine::Preferences prefs;
        engine::Preferences::SetCurrent(&prefs);
        // Builds {"Base":{"bgm":false}} in the first pass and the same with true in the second.
        const std::string options = std::string(R"({"Base":{"bgm":)") + (bgm ? "true" : "false") + "}}";
        nlohmann::json slot = {{"unique_id", 1}, {"create_time", "2024-05-01T09:30:00"},
                               {"save_time", "0001-01-01T00:00:00"}, {"user_info", ""}, {"game_info", ""},
                               {"option_info", options}};
        prefs.SetString("_data_", nlohmann::json{{"id_count", 1}, {"info_list", {slot}}, {"selected_slot_uid", 1}}.dump());

        engine::AudioRecorder recorder;
        // The backend is installed before the sound manager exists, so what the manager plays goes
        // to this recorder from the start.
        Client::Base::GameSoundManager::SetAudioBackend(&recorder);
        engine::World world;
        auto* sound = world.CreateObjectIn(world.CreateScene("main"), "GameSoundManager")
                          ->AddComponent<Client::Base::GameSoundManager>();
        sound->SetBgmSoundClip(std::make_shared<engine::AudioClip>("Sound/bgm", "bgm.wav", 10.0));
        ASSERT_TRUE(sound->bgmAudioSource()->isPlaying());
        // Setting the clip has already started the music, as the line above asserts. Clearing that
        // event means the count below covers only what Run causes.
        recorder.ClearEvents();
        {
            StartUp start_up;
            start_up.Run();
            EXPECT_EQ(sound->bgmAudioSource()->isPlaying(), bgm);
            EXPECT_EQ(sound->playBgm(), bgm);
            // With music on, isPlaying alone could not tell music left alone from music stopped
            // and started again. Counting Play events on the bgm source shows the difference.
            size_t plays = 0;
            for (const auto& event : recorder.events())
                if (event.source == "bgm" && event.op == engine::AudioOp::Play) ++plays;
            EXPECT_EQ(plays, 0u) << "never a restart: " << recorder.EventText();
        }
        // The sound object is freed while its backend and the preferences are still set. Each pass
        // builds its own set, so nothing carries over from music off to music on.
        world.Destroy(&sound->object());
        world.FreeDestroyed();
        Client::Base::GameSoundManager::SetAudioBackend(nullptr);
        engine::Preferences::SetCurrent(nullptr);
    }
    engine::Resources::SetCurrent(nullptr);
}

// With the table on screen, the left-hand option mirrors the pile groups through the option handler.
class LeftHandOption : public Client::Object::Testing::TableTest {
protected:
    LeftHandOption() {
        groups_ = world_.CreateObjectIn(scene_, "Groups")->AddComponent<Client::Object::SlotGroupManager>();
        InitTable();
        groups_->Init();
        deck_ = groups_->CreateSlotGroup(1, Client::Object::SlotGroupType::Deck);
        // Five slots with ids 200 to 204 give the deck several positions to mirror, and Refresh
        // comes before any of them is read.
        for (int i = 0; i < 5; ++i) deck_->CreateSlot(200 + i, 1);
        deck_->Refresh();
        engine::Preferences::SetCurrent(&prefs_);
    }
    ~LeftHandOption() override {
        // prefs_ is a member and dies after this body, so the global pointer is cleared here
        // first.
        engine::Preferences::SetCurrent(nullptr);
        groups_->UnInit();
    }

    // Local positions are read, so mirroring shows as a change of sign: a slot at x = 3 moves to
    // -3 and comes back to 3.
    std::vector<float> DeckXs() const {
        std::vector<float> xs;
        for (int i = 0; i < deck_->GetCountOfSlot(); ++i) {
            xs.push_back(static_cast<const Client::Object::SlotImpl*>(deck_->GetSlotByIndex(i))
                             ->slotObject()->localPosition().x);
        }
        return xs;
    }

    engine::Preferences prefs_;
    Client::Object::SlotGroupManager* groups_ = nullptr;
    Client::Object::SlotGroupImpl* deck_ = nullptr;
};

TEST_F(LeftHandOption, ChangingItMirrorsTheTableAndBack) {
    StartUp start_up;
    start_up.Run();
    auto* base = Client::Info::GameOptionInfoManager::instance()->GetGameInfoByGameOptionType<Client::Info::BaseGameOptionInfo>(
        Client::Info::GameOptionType::Base);
    ASSERT_NE(base, nullptr);
    const auto right_handed = DeckXs();
    // With an empty list the loops below would compare nothing and pass.
    ASSERT_FALSE(right_handed.empty());
    EXPECT_FALSE(deck_->slotGroupObject()->activeOrientationObject()->isLeftMode());

    // Nothing but the option is set here. The test calls no refresh itself, so the new positions
    // must come from the handler that Run connected.
    base->SetLeftHand(true);
    EXPECT_TRUE(deck_->slotGroupObject()->activeOrientationObject()->isLeftMode());
    const auto left_handed = DeckXs();
    for (size_t i = 0; i < right_handed.size(); ++i) EXPECT_NEAR(left_handed[i], -right_handed[i], 1e-5f) << i;

    base->SetLeftHand(false);
    EXPECT_FALSE(deck_->slotGroupObject()->activeOrientationObject()->isLeftMode());
    const auto back = DeckXs();
    // Going back must restore the first positions, within a small tolerance for float rounding, so
    // repeated switching does not shift the table.
    for (size_t i = 0; i < right_handed.size(); ++i) EXPECT_NEAR(back[i], right_handed[i], 1e-5f) << i;
}

}  // namespace
}  // namespace app
