/*
 * Runs the SDL audio backend without sound hardware by choosing SDL's driver through the
 * environment, then plays clips through AudioSource objects and checks voices and log counts. The
 * variable must be set before the backend is created, because SDL reads it when audio starts.
 * CreateSdlAudioBackend replaces a device that cannot be opened with the recorder, whereas Open
 * returns null and lets the test skip itself.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/engine/audio_files.h"
#include "tests/engine/test_folder.h"

namespace engine {
namespace {

using engine::testing::TestFolder;

// Sets SDL_AUDIODRIVER for one test.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // Copied into a string at once, since the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        // Empty means there was no value to put back, so the variable is removed.
        if (saved_.empty()) ::unsetenv("SDL_AUDIODRIVER");
        else ::setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }

private:
    std::string saved_;
};

TEST(SdlAudioBackend, NoDeviceFallsBackToTheRecorderWithOneWarning) {
    ScopedAudioDriver driver("no_such_driver");
    ScopedLogCapture capture;
    auto backend = CreateSdlAudioBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "recorder");
    EXPECT_EQ(capture.sink().Count(LogLevel::Warn), 1u);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 0u);

    AudioSource fx("fx", *backend);
    // The test never creates x.wav; the recorder counts the voice without it.
    fx.PlayOneShot(std::make_shared<const AudioClip>("Sound/x", "x.wav", 0.2));
    EXPECT_EQ(fx.voiceCount(), 1u);  // the game goes on as if it were heard
}

TEST(SdlAudioBackend, PlaysEffectsAndMusicOnTheDummyDevice) {
    ScopedAudioDriver driver("dummy");
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;

    TestFolder folder;
    // 22050 * 3 samples at 22050 per second last three seconds, matching the clip's 3.0.
    const auto file = folder.Write("tone.wav", engine::testing::MakeWav(22050, 22050 * 3));
    const auto clip = std::make_shared<const AudioClip>("Sound/tone", file, 3.0);

    AudioSource fx("fx", *backend);
    fx.PlayOneShot(clip);
    fx.PlayOneShot(clip, 0.5f);
    EXPECT_EQ(fx.voiceCount(), 2u);
    fx.SetMute(true);  // plays on at volume 0
    EXPECT_EQ(fx.voiceCount(), 2u);
    fx.Stop();
    EXPECT_EQ(fx.voiceCount(), 0u);

    AudioSource bgm("bgm", *backend, AudioSource::Kind::Music);
    bgm.SetClip(clip);
    bgm.Play();
    EXPECT_TRUE(bgm.isPlaying());
    bgm.SetMute(true);
    EXPECT_TRUE(bgm.isPlaying());
    // One frame of 1/60 second is far short of the clip's end, so the music must still be playing.
    backend->Advance(1.0 / 60.0);
    EXPECT_TRUE(bgm.isPlaying());
    bgm.Stop();
    EXPECT_FALSE(bgm.isPlaying());
}

TEST(SdlAudioBackend, UnloadableClipIsReportedOnceAndPlaysNothing) {
    ScopedAudioDriver driver("dummy");
    auto backend = SdlAudioBackend::Open();
    if (!backend) GTEST_SKIP() << "no dummy audio driver";
    TestFolder folder;
    const auto clip = std::make_shared<const AudioClip>("Sound/bad", folder.Write("bad.wav", "garbage"), 1.0);
    // Begins after the backend has opened, so the counts below cover the clip alone.
    ScopedLogCapture capture;
    AudioSource fx("fx", *backend);
    fx.PlayOneShot(clip);
    fx.PlayOneShot(clip);
    EXPECT_EQ(fx.voiceCount(), 0u);
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 1u);

    AudioSource bgm("bgm", *backend, AudioSource::Kind::Music);
    bgm.SetClip(clip);
    bgm.Play();
    bgm.Play();
    EXPECT_FALSE(bgm.isPlaying());
    // Effects and music each report the bad clip once: two PlayOneShot calls gave one error, and
    // two Play calls add one more.
    EXPECT_EQ(capture.sink().Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
