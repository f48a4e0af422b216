#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources;

// A sound file known by its resource path. Clips are shared; a source compares them by identity.
class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file, double length)
        : path_(std::move(path)), file_(std::move(file)), length_(length) {}

    const std::string& path() const { return path_; }           // resource path, "Sound/card_move"
    const std::filesystem::path& file() const { return file_; }  // the file a player opens
    double length() const { return length_; }                   // seconds; 0 when unknown

private:
    std::string path_;
    std::filesystem::path file_;
    double length_;
};

// Length in seconds of a PCM WAV or an Ogg (Vorbis or Opus) file; none when it cannot be told.
std::optional<double> ProbeAudioLength(const std::filesystem::path& file);

// The clip at `path` (".ogg", then ".wav"), shared through the resource cache. Null when missing.
std::shared_ptr<const AudioClip> LoadAudioClip(Resources& resources, std::string_view path);

// What a source did, as the recorder keeps it. `gain` is the voice gain for play, one-shot and
// voice-end, the new volume for volume, 1 (muted) or 0 (unmuted) for mute, and 0 for stop.
enum class AudioOp { Play, Stop, OneShot, Mute, Volume, VoiceEnd };
std::string_view AudioOpName(AudioOp op);  // "play", "stop", "one-shot", "mute", "volume", "voice-end"

struct AudioEvent {
    uint64_t frame = 0;
    std::string source;
    AudioOp op = AudioOp::Play;
    std::string clip;  // resource path; empty for none
    float gain = 0.f;
    bool operator==(const AudioEvent&) const = default;
    // "12 fx one-shot Sound/card_open 0.5"
    std::string ToString() const;
};

using VoiceId = uint64_t;  // 0 is no voice

struct VoiceStart {
    std::string_view source;
    std::shared_ptr<const AudioClip> clip;
    float gain = 1.f;     // 0..1, already including mute
    bool loop = false;
    bool stream = false;  // music: streamed rather than held in memory
};

// What plays the voices: SDL_mixer, or the recorder when there is no device (headless, CI).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string_view name() const = 0;

    // 0 when the voice cannot be started.
    virtual VoiceId StartVoice(const VoiceStart& start) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    virtual void SetVoiceGain(VoiceId voice, float gain) = 0;
    // False once the voice ended (its clip ran out) or was stopped.
    virtual bool IsVoicePlaying(VoiceId voice) const = 0;
    // Audio time, advanced once a frame by the frame loop.
    virtual void Advance(double dt) = 0;
    // A source-level operation; back ends that keep a log store it, players ignore it.
    virtual void Record(std::string_view source, AudioOp op, const AudioClip* clip, float gain) {
        (void)source, (void)op, (void)clip, (void)gain;
    }
};

// One channel of sound: a clip played with Play, plus overlapping one-shots.
// - `clip` is nullable; setting another clip stops what Play started (one-shots go on).
// - `volume` (0..1) is the gain of the Play voice and the base of later one-shots; a one-shot keeps
//   the gain it started with.
// - `mute` silences every voice at once while they play on; unmuting restores their gains.
// - At most kMaxVoices voices sound at once; the oldest is cut for a new one (recorded as voice-end).
// - `loop` applies from the next Play.
// The back end must outlive its sources.
class AudioSource {
public:
    enum class Kind { Effects, Music };
    static constexpr size_t kMaxVoices = 16;

    // A Music source streams its clip and loops by default.
    AudioSource(std::string name, AudioBackend& backend, Kind kind = Kind::Effects);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // The clip started by Play is sounding (one-shots do not count).
    bool isPlaying() const;
    // Voices still sounding, Play's included.
    size_t voiceCount() const;

    // Starts the clip from the beginning; without a clip, nothing.
    void Play();
    // Ends the clip and every one-shot.
    void Stop();
    // Plays `clip` once over whatever sounds, at volume × volume_scale; nothing for a null clip.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale = 1.f);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float gain;
    };
    VoiceId StartVoice(AudioOp op, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, bool stream);
    void Prune() const;
    void StopMain();

    std::string name_;
    AudioBackend& backend_;
    Kind kind_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;
    mutable VoiceId main_voice_ = 0;
    mutable std::deque<Voice> voices_;  // in start order, the Play voice among them
};

}  // namespace engine
