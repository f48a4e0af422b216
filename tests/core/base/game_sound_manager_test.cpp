/*
 * Runs the sound manager against a recording audio backend, so tests compare text events instead
 * of hearing sound. The fixture fills a sound table with in-memory clips; a test then queues
 * effects or changes music, steps a frame by hand and reads the recorder. Queued effects reach the
 * recorder only when Frame() runs the update phase, and Events() drains what it returns, so the
 * order of these calls decides what a test sees. The table tests at the end need no world and
 * cover lookups, JSON parsing and the shipped table.
 */
#include "core/base/game_sound_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources.h"
#include "engine/world.h"

namespace Client::Base {
namespace {

// The path serves as the clip's identity in events and lookups. The default length of 0.5 s is 30
// fixture frames, so an effect outlasts the one or two frames a test steps.
std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& path, double length = 0.5) {
    return std::make_shared<engine::AudioClip>(path, path + ".wav", length);
}

class SoundTest : public ::testing::Test {
protected:
    // The recorder is built before the world its lambda reads, so the lambda may only run once the
    // world exists. The frame count it returns is the number that starts each expected one-shot
    // event.
    SoundTest() : recorder([this] { return world.time().frameCount(); }), scene(world.CreateScene("Main")) {
        // The backend is shared by the whole class, not held per manager, so each fixture sets its
        // own and the destructor clears it.
        GameSoundManager::SetAudioBackend(&recorder);
        GameSoundAssetData table;
        const auto open = MakeClip("Sound/card_open"), move = MakeClip("Sound/card_move"),
                   bgm = MakeClip("Sound/bgm", 30.0);
        // Two keys share the move clip at different gains, to show that gain counts when requests
        // are merged. The last row repeats KEY_CARD_OPEN with another clip and gain; a later event
        // of "Sound/card_open 0.5" proves that the first row won.
        table.SetDataList({{"KEY_CARD_OPEN", open, 0.5f},
                           {"KEY_CARD_MOVE", move, 0.5f},
                           {"KEY_CARD_MOVE_LOUD", move, 0.9f},
                           {"KEY_BGM", bgm, 0.4f},
                           {"KEY_CARD_OPEN", move, 0.1f}});
        sound = world.CreateObjectIn(scene, "GameSoundManager")->AddComponent<GameSoundManager>();
        sound->SetSoundTable(std::move(table));
        // Gets the start phase out of the way and moves the frame count to 1; clearing the events
        // then gives each test an empty record.
        Frame();
        recorder.ClearEvents();
    }
    // This body runs before the members are destroyed, so the static pointer is reset while the
    // recorder is still alive.
    ~SoundTest() override { GameSoundManager::SetAudioBackend(nullptr); }

    void Frame() {
        world.time().BeginFrame();
        world.time().Advance(1.0 / 60.0);
        world.RunStartPhase();
        world.RunUpdatePhase();
        // Time moves on for the recorder after the update, so an effect started in this frame
        // already ages by 1/60 s here.
        recorder.Advance(1.0 / 60.0);
        world.FreeDestroyed();
    }
    // Ends of voices are left out because they depend on clip length, not on what the manager did.
    // Clearing drops them too, so a second call returns only newer events.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const auto& e : recorder.events())
            if (e.op != engine::AudioOp::VoiceEnd) out.push_back(e.ToString());
        recorder.ClearEvents();
        return out;
    }

    // Declared first: the manager's channels play on it until the world is torn down.
    engine::AudioRecorder recorder;
    engine::World world;
    engine::Scene& scene;
    GameSoundManager* sound = nullptr;
};

// Six requests leave three pending: the three for KEY_CARD_OPEN merge into one, the two gains of
// the move clip stay apart, and the missing key adds nothing.
TEST_F(SoundTest, EffectsOncePerClipAndVolumeEachWithItsGain) {
    for (int i = 0; i < 3; ++i) sound->PlayFXSound("KEY_CARD_OPEN");
    sound->PlayFXSound("KEY_CARD_MOVE");
    sound->PlayFXSound("KEY_CARD_MOVE_LOUD");
    sound->PlayFXSound("KEY_MISSING");
    EXPECT_EQ(sound->pendingFxCount(), 3u);
    Frame();
    const auto events = Events();
    std::vector<std::string> one_shots;
    for (const auto& e : events)
        if (e.find("one-shot") != std::string::npos) one_shots.push_back(e);
    // The leading 2 is the frame number: the fixture's constructor used frame 1. The order is that
    // of the first requests.
    EXPECT_EQ(one_shots, (std::vector<std::string>{"2 fx one-shot Sound/card_open 0.5", "2 fx one-shot Sound/card_move 0.5",
                                                   "2 fx one-shot Sound/card_move 0.9"}));
    EXPECT_EQ(sound->pendingFxCount(), 0u);
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTest, EffectsOffAreDroppedNotDelayed) {
    sound->EnableFxSound(false);
    sound->PlayFXSound("KEY_CARD_OPEN");
    Frame();
    // The frame before this ran with effects off, so a request that had merely been held back
    // would sound in the next one.
    sound->EnableFxSound(true);
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTest, StopFxStopsVoicesAndEmptiesTheQueue) {
    sound->PlayFXSound("KEY_CARD_OPEN");
    Frame();
    EXPECT_EQ(sound->fxAudioSource()->voiceCount(), 1u);
    sound->PlayFXSound("KEY_CARD_MOVE");
    sound->StopFxSound();
    EXPECT_EQ(sound->fxAudioSource()->voiceCount(), 0u);
    // The result is thrown away on purpose: it drains the start and stop events, so the last check
    // sees only what the next frame adds. A move effect left in the queue would show up there.
    Events();
    Frame();
    EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTest, Music) {
    sound->SetBgmClipByKey("KEY_BGM");
    EXPECT_TRUE(sound->bgmAudioSource()->isPlaying());
    EXPECT_FLOAT_EQ(sound->bgmVolume(), 0.4f);
    Events();
    sound->SetBgmClipByKey("KEY_BGM");  // the same clip: neither restarted nor stopped
    for (const auto& e : Events()) EXPECT_EQ(e.find("play"), std::string::npos) << e;
    EXPECT_TRUE(sound->bgmAudioSource()->isPlaying());

    // Muting silences the source but leaves it playing, whereas PlayBgm(false) below really stops
    // it.
    sound->MuteBgm(true);
    EXPECT_TRUE(sound->bgmAudioSource()->isPlaying());
    EXPECT_TRUE(sound->bgmAudioSource()->mute());
    sound->MuteBgm(false);

    sound->PlayBgm(false);
    EXPECT_FALSE(sound->bgmAudioSource()->isPlaying());
    sound->PlayBgm(true);
    EXPECT_TRUE(sound->bgmAudioSource()->isPlaying());

    // An unknown key is not ignored: it removes the current clip and puts the volume back from 0.4
    // to 1.
    sound->SetBgmClipByKey("KEY_MISSING");
    EXPECT_EQ(sound->bgmSoundClip(), nullptr);
    EXPECT_FLOAT_EQ(sound->bgmVolume(), 1.f);
}

TEST_F(SoundTest, MusicOffKeepsTheClipStopped) {
    sound->PlayBgm(false);
    // The off switch is remembered from before there was a clip, so the clip is stored without
    // starting and PlayBgm(true) can start it later.
    sound->SetBgmClipByKey("KEY_BGM");
    EXPECT_FALSE(sound->bgmAudioSource()->isPlaying());
    sound->PlayBgm(true);
    EXPECT_TRUE(sound->bgmAudioSource()->isPlaying());
}

TEST(SoundTableTest, DuplicateKeysAndMalformedText) {
    engine::ScopedLogCapture capture;
    GameSoundAssetData table;
    table.SetDataList({{"A", MakeClip("a"), 0.3f}, {"A", MakeClip("b"), 0.7f}});
    // Resolves the duplicate rows: the first one supplies both clip and volume, and the second is
    // only logged.
    table.Init();
    EXPECT_EQ(table.GetGameSoundByKey("A")->path(), "a");
    EXPECT_FLOAT_EQ(table.GetVolumeByKey("A"), 0.3f);
    EXPECT_FLOAT_EQ(table.GetVolumeByKey(""), 1.f);
    EXPECT_EQ(table.GetGameSoundByKey(""), nullptr);
    EXPECT_TRUE(capture.sink().Contains("'A' listed twice"));

    engine::Resources resources(SPIDER_RESOURCE_DIR);
    // In turn: no text, a truncated object, an object where an array is expected, and an array
    // holding a number and a row without a key. None of them may yield a row.
    for (const char* text : {"", "{", "{\"key\":1}", "[1, {\"file\":\"x\"}]"}) {
        auto bad = GameSoundAssetData::FromJson(text, resources);
        EXPECT_TRUE(bad.dataList().empty()) << text;
    }
    // A row with a key survives bad values: the clip that cannot be found becomes null and the
    // non-numeric volume becomes 0.5.
    auto partial = GameSoundAssetData::FromJson(R"([{"key":"K","file":"Sound/nope","volume":"x"}])", resources);
    ASSERT_EQ(partial.dataList().size(), 1u);
    EXPECT_EQ(partial.dataList()[0].asset, nullptr);
    EXPECT_FLOAT_EQ(partial.dataList()[0].volume, 0.5f);
}

TEST(SoundTableTest, ShippedTableHasEveryKeyWithAClip) {
    engine::ScopedLogCapture capture;
    engine::Resources resources(SPIDER_RESOURCE_DIR);
    GameSoundAssetData table = GameSoundAssetData::Load(resources, "Sound/sound_table");
    const std::set<std::string> expected = {
        "KEY_BGM", "KEY_BUTTON_CLICK", "KEY_CARD_OPEN", "KEY_CARD_CLOSE", "KEY_CARD_MOVE", "KEY_CARD_NOT_MOVE",
        "KEY_CARD_DECK_MOVE_SPIDER", "KEY_CARD_SEQ_MOVE_SPIDER", "KEY_CARD_TRASH_MOVE_SPIDER",
        "KEY_CARD_UNDO_DECK_MOVE_SPIDER", "KEY_CARD_UNDO_TRASH_MOVE_SPIDER", "KEY_GAME_START",
        "KEY_GAME_START_MOVE_SPIDER", "KEY_TRASH_FINISH", "KEY_RESULT_START", "KEY_RESULT_ALL_CLEAR_KLONDIKE",
        "KEY_RESULT_SHOW_CROWN_KLONDIKE", "KEY_RESULT_GAIN_TROPY_KLONDIKE", "KEY_RESULT_GAIN_CROWN_KLONDIKE"};
    std::set<std::string> keys;
    for (const auto& entry : table.dataList()) {
        // Duplicates are looked for in the raw rows, before Init() settles them, because insert
        // reports false for a key seen earlier.
        EXPECT_TRUE(keys.insert(entry.key_).second) << entry.key_;
        EXPECT_NE(entry.asset, nullptr) << entry.key_;
        EXPECT_GT(entry.volume, 0.f) << entry.key_;
        EXPECT_LE(entry.volume, 1.f) << entry.key_;
    }
    // Compares both ways, so a key added to the shipped table must be added to the expected set as
    // well.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(capture.sink().Count(engine::LogLevel::Error), 0u);
    table.Init();
    ASSERT_NE(table.GetGameSoundByKey("KEY_CARD_OPEN"), nullptr);
    EXPECT_NE(table.GetGameSoundByKey("KEY_CARD_OPEN")->path(), table.GetGameSoundByKey("KEY_CARD_MOVE")->path());
}

}  // namespace
}  // namespace Client::Base
