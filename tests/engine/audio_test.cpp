/*
 * Checks how audio sources start, mute, stop and limit their voices, and how clip lengths are read
 * from files. No sound is played: the sources report to an `AudioRecorder`, which keeps the gain
 * of each voice, ends voices as time advances and writes events stamped with the frame number.
 * Tests act on a source, move time with `StepFrame` and compare the event text or the gains. The
 * last two tests work on generated WAV and Ogg files instead.
 */
#include "engine/audio.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/audio_recorder.h"
#include "engine/base/log.h"
#include "engine/resources.h"
#include "tests/engine/audio_files.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;

// Builds a clip without a file: the path stands in both string arguments, and the length in
// seconds is taken as given.
std::shared_ptr<const AudioClip> Clip(std::string path, double length) {
    return std::make_shared<const AudioClip>(path, path, length);
}

class AudioTest : public ::testing::Test {
protected:
    std::string Log() const { return recorder_.EventText(); }
    void StepFrame(double dt = 1.0 / 60.0) {
        // The frame number moves first, so voices that end during the advance are stamped with the
        // new frame.
        ++frame_;
        recorder_.Advance(dt);
    }

    // Members are built in declaration order: the recorder reads this counter through its lambda,
    // and both sources refer to the recorder, so this order must stay.
    uint64_t frame_ = 1;
    AudioRecorder recorder_{[this] { return frame_; }};
    AudioSource fx_{"fx", recorder_};
    AudioSource bgm_{"bgm", recorder_, AudioSource::Kind::Music};
    std::shared_ptr<const AudioClip> open_ = Clip("Sound/card_open", 0.5);
    std::shared_ptr<const AudioClip> music_ = Clip("Sound/bgm", 60.0);
};

TEST_F(AudioTest, MuteWhilePlayingSilencesTheVoiceButKeepsItPlaying) {
    bgm_.SetClip(music_);
    bgm_.SetVolume(0.6f);
    bgm_.Play();
    bgm_.SetMute(true);
    EXPECT_TRUE(bgm_.isPlaying());
    // Voice ids count up from 1 in starting order: the played clip is 1 and the one-shot below is
    // 2.
    const VoiceId voice = 1;
    EXPECT_EQ(recorder_.VoiceGain(voice), 0.f);
    bgm_.PlayOneShot(open_);  // a one-shot started while muted is silent too
    EXPECT_EQ(recorder_.VoiceGain(2), 0.f);
    bgm_.SetMute(false);
    EXPECT_EQ(recorder_.VoiceGain(voice), 0.6f);
    EXPECT_EQ(recorder_.VoiceGain(2), 0.6f);
    bgm_.SetMute(false);  // unchanged: nothing recorded
    // While muted, the one-shot event still shows 0.6, the gain before muting, although the voice
    // itself is at 0.
    EXPECT_EQ(Log(),
              "1 bgm volume Sound/bgm 0.6\n"
              "1 bgm play Sound/bgm 0.6\n"
              "1 bgm mute Sound/bgm 1\n"
              "1 bgm one-shot Sound/card_open 0.6\n"
              "1 bgm mute Sound/bgm 0\n");
}

TEST_F(AudioTest, StopEndsTheClipAndEveryOneShot) {
    fx_.SetClip(open_);
    fx_.Play();
    fx_.PlayOneShot(open_);
    fx_.PlayOneShot(Clip("Sound/card_move", 0.3));
    EXPECT_EQ(fx_.voiceCount(), 3u);
    fx_.Stop();
    EXPECT_FALSE(fx_.isPlaying());
    EXPECT_EQ(fx_.voiceCount(), 0u);
    EXPECT_EQ(recorder_.liveVoiceCount(), 0u);
    // Sixty frames make one second, longer than both clips, so any end still pending would show up
    // in the log.
    for (int i = 0; i < 60; ++i) StepFrame();  // stopped voices never report an end
    EXPECT_EQ(Log(),
              "1 fx play Sound/card_open 1\n"
              "1 fx one-shot Sound/card_open 1\n"
              "1 fx one-shot Sound/card_move 1\n"
              "1 fx stop Sound/card_open 0\n");
}

TEST_F(AudioTest, OneShotsKeepTheGainTheyStartedWith) {
    fx_.SetVolume(0.3f);
    fx_.PlayOneShot(open_);
    fx_.SetVolume(0.8f);
    fx_.PlayOneShot(open_);
    // The scale multiplies the source volume at the start: 0.8 * 0.5 = 0.4. Voice 1 stays at 0.3
    // through both later starts.
    fx_.PlayOneShot(open_, 0.5f);
    EXPECT_EQ(recorder_.VoiceGain(1), 0.3f);
    EXPECT_EQ(recorder_.VoiceGain(2), 0.8f);
    EXPECT_EQ(recorder_.VoiceGain(3), 0.4f);
    EXPECT_EQ(fx_.voiceCount(), 3u);
}

TEST_F(AudioTest, PlayVoiceFollowsVolumeWrites) {
    bgm_.SetClip(music_);
    bgm_.Play();
    bgm_.SetVolume(0.25f);
    EXPECT_EQ(recorder_.VoiceGain(1), 0.25f);
    bgm_.SetVolume(7.f);  // clamped
    EXPECT_EQ(bgm_.volume(), 1.f);
    EXPECT_EQ(recorder_.VoiceGain(1), 1.f);

    ScopedLogCapture capture;
    // NaN is refused with one warning, and the previous volume stays.
    bgm_.SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(bgm_.volume(), 1.f);
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 1u);
    // An infinite scale still ends in a gain of 1.
    bgm_.PlayOneShot(open_, std::numeric_limits<float>::infinity());
    EXPECT_EQ(recorder_.VoiceGain(2), 1.f);
}

TEST_F(AudioTest, PlayWithoutAClipIsASilentNoOp) {
    fx_.Play();
    fx_.PlayOneShot(nullptr);
    EXPECT_FALSE(fx_.isPlaying());
    EXPECT_EQ(Log(), "");
}

TEST_F(AudioTest, SeventeenthVoiceCutsTheOldest) {
    for (int i = 0; i < 17; ++i) fx_.PlayOneShot(Clip("Sound/s" + std::to_string(i), 1.0));
    EXPECT_EQ(fx_.voiceCount(), AudioSource::kMaxVoices);
    EXPECT_EQ(recorder_.liveVoiceCount(), AudioSource::kMaxVoices);
    EXPECT_FALSE(recorder_.IsVoicePlaying(1));
    const auto& events = recorder_.events();
    // Seventeen starts and one end. The end sits at index 16, after sixteen starts, so the oldest
    // voice is cut before the new one is recorded.
    ASSERT_EQ(events.size(), 18u);
    EXPECT_EQ(events[16], (AudioEvent{1, "fx", AudioOp::VoiceEnd, "Sound/s0", 1.f}));
    EXPECT_EQ(events[17].clip, "Sound/s16");
}

TEST_F(AudioTest, VoicesLastAsLongAsTheirClips) {
    fx_.PlayOneShot(open_);  // 0.5 s: thirty frames of 1/60 s
    for (int i = 0; i < 29; ++i) StepFrame();
    EXPECT_EQ(fx_.voiceCount(), 1u);
    // After 29 frames the voice has played about 0.483 s; the thirtieth reaches 0.5 s. Counting
    // began at frame 1, so the end is stamped 31.
    StepFrame();
    EXPECT_EQ(fx_.voiceCount(), 0u);
    EXPECT_EQ(recorder_.events().back(), (AudioEvent{31, "fx", AudioOp::VoiceEnd, "Sound/card_open", 1.f}));

    bgm_.SetClip(Clip("Sound/short_loop", 0.1));
    bgm_.Play();
    // One second passes the end of the 0.1 s clip about ten times.
    for (int i = 0; i < 60; ++i) StepFrame();
    EXPECT_TRUE(bgm_.isPlaying());  // music loops by default

    fx_.SetClip(open_);
    fx_.Play();
    StepFrame(5.0);  // one long step past the end
    EXPECT_FALSE(fx_.isPlaying());
}

TEST_F(AudioTest, SameClipChangesNothingAndAnotherClipStopsThePlayVoice) {
    bgm_.SetClip(music_);
    bgm_.Play();
    recorder_.ClearEvents();
    bgm_.SetClip(music_);
    EXPECT_TRUE(bgm_.isPlaying());
    EXPECT_EQ(Log(), "");

    bgm_.PlayOneShot(open_);
    bgm_.SetClip(Clip("Sound/other", 30.0));
    EXPECT_FALSE(bgm_.isPlaying());
    EXPECT_EQ(bgm_.voiceCount(), 1u);  // the one-shot goes on
    bgm_.Play();
    bgm_.Play();  // restarts from the beginning
    // `SetClip` leaves no line of its own, only the end of the voice it stops. The second `Play`
    // likewise ends the running voice before it starts a new one.
    EXPECT_EQ(Log(),
              "1 bgm one-shot Sound/card_open 1\n"
              "1 bgm voice-end Sound/bgm 1\n"
              "1 bgm play Sound/other 1\n"
              "1 bgm voice-end Sound/other 1\n"
              "1 bgm play Sound/other 1\n");
}

TEST(AudioClipLength, IsProbedFromWavAndOggHeaders) {
    using engine::testing::MakeOggVorbis;
    using engine::testing::MakeWav;
    struct Case {
        std::string name;
        std::string content;
        // Empty when no length can be read from the content.
        std::optional<double> length;
    };
    std::string truncated = MakeWav(8000, 8000);
    // A 44-byte header is followed by two bytes per sample, so 2000 samples remain. At 8000 Hz
    // that is 0.25 s, although the header still promises 8000 samples: the data present decides.
    truncated.resize(44 + 4000);  // half the samples are missing
    const Case cases[] = {
        {"half.wav", MakeWav(8000, 4000), 0.5},
        {"truncated.wav", truncated, 0.25},
        {"song.ogg", MakeOggVorbis(44100, 88200), 2.0},
        {"text.wav", "not audio at all", std::nullopt},
        {"empty.ogg", "", std::nullopt},
        {"header_only.wav", MakeWav(8000, 0).substr(0, 20), std::nullopt},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        const auto length = ProbeAudioLength(folder.Write(c.name, c.content));
        // Stops the test on a mismatch, so the dereference below needs only the check on the
        // expected value.
        ASSERT_EQ(length.has_value(), c.length.has_value()) << c.name;
        if (c.length) {
            EXPECT_NEAR(*length, *c.length, 1e-9) << c.name;
        }
    }
}

TEST(AudioClipLength, ClipsLoadThroughTheResourceCache) {
    TestFolder root;
    root.Write("Sound/move.ogg", engine::testing::MakeOggVorbis(48000, 24000));
    // The same name with both endings: the Ogg file wins. Its length of 24000 / 48000 = 0.5 s
    // tells it from the WAV, which lasts 1 s.
    root.Write("Sound/move.wav", engine::testing::MakeWav(8000, 8000));
    root.Write("Sound/tap.wav", engine::testing::MakeWav(8000, 800));
    Resources resources(root.path());
    const auto move = LoadAudioClip(resources, "Sound/move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->path(), "Sound/move");
    EXPECT_EQ(move->file().filename(), "move.ogg");
    EXPECT_NEAR(move->length(), 0.5, 1e-9);
    EXPECT_EQ(LoadAudioClip(resources, "Sound/move"), move);
    EXPECT_NEAR(LoadAudioClip(resources, "Sound/tap")->length(), 0.1, 1e-9);

    ScopedLogCapture capture;
    EXPECT_EQ(LoadAudioClip(resources, "Sound/none"), nullptr);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
