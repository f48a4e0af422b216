/*
 * Measures clip lengths from WAV and Ogg data and manages the voices of an audio source.
 * LoadAudioClip resolves a path, probes the file and builds the clip inside the cache's loader. An
 * AudioSource lists the voices it has started; main_voice_ names the one begun by Play, or is 0
 * when there is none. The backend decides when a voice has ended, so Prune drops finished ones
 * before the list is counted, limited or muted. Changes are also recorded with the backend as
 * events.
 */
#include "engine/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Bytes are widened to unsigned before shifting, since a high byte of 0x80 or more would overflow
// a signed int. The bytes 44 AC 00 00 give 44100.
uint32_t ReadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint64_t ReadLe64(const uint8_t* p) { return ReadLe32(p) | static_cast<uint64_t>(ReadLe32(p + 4)) << 32; }

std::vector<uint8_t> ReadRange(std::ifstream& in, std::streamoff offset, size_t count) {
    std::vector<uint8_t> data(count);
    // A previous short read leaves the fail bit set, which would make the seek fail.
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(count));
    // Shrinks to the bytes actually read, so callers detect a short read by the size.
    data.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return data;
}

std::optional<double> ProbeWav(std::ifstream& in, std::streamoff size) {
    uint32_t byte_rate = 0;
    // Chunks start after the 12 bytes of "RIFF", file size and "WAVE"; each has a 4-byte name and
    // a 4-byte size.
    std::streamoff pos = 12;
    while (pos + 8 <= size) {
        const auto header = ReadRange(in, pos, 8);
        if (header.size() < 8) return std::nullopt;
        const uint32_t chunk_size = ReadLe32(header.data() + 4);
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            const auto fmt = ReadRange(in, pos + 8, 16);
            if (fmt.size() < 16) return std::nullopt;
            byte_rate = ReadLe32(fmt.data() + 8);
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // Data before any format chunk has no known rate, and a zero rate would divide by
            // zero.
            if (byte_rate == 0) return std::nullopt;
            // A truncated file holds less than its header says.
            const auto available = static_cast<uint64_t>(std::max<std::streamoff>(size - pos - 8, 0));
            // At 176400 bytes per second, a 352800-byte chunk lasts 2 s.
            return static_cast<double>(std::min<uint64_t>(chunk_size, available)) / byte_rate;
        }
        // Chunks are padded to an even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<std::streamoff>(chunk_size) + (chunk_size & 1);
    }
    return std::nullopt;
}

std::optional<double> ProbeOgg(std::ifstream& in, std::streamoff size) {
    // The first page carries the codec's identification header.
    const auto first = ReadRange(in, 0, 512);
    if (first.size() < 28) return std::nullopt;
    const size_t segments = first[26];
    const size_t body = 27 + segments;
    // The 19 bytes cover the furthest header fields read below. Even with 255 segments the need is
    // 27 + 255 + 19 = 301 bytes, within the 512 read.
    if (first.size() < body + 19) return std::nullopt;
    const uint32_t serial = ReadLe32(first.data() + 14);
    const uint8_t* packet = first.data() + body;
    double rate = 0.0;
    uint64_t pre_skip = 0;
    if (packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        rate = ReadLe32(packet + 12);
    } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
        rate = 48000.0;  // Opus granules count 48 kHz samples
        // Opus counts start-up samples to be discarded in its granules: a pre-skip of 312 and a
        // last granule of 480312 give 480000 / 48000 = 10 s.
        pre_skip = static_cast<uint64_t>(packet[10]) | static_cast<uint64_t>(packet[11]) << 8;
    }
    if (rate <= 0.0) return std::nullopt;
    // The last page of the stream holds the total sample count as its granule position.
    const std::streamoff tail_size = std::min<std::streamoff>(size, 65536);
    const auto tail = ReadRange(in, size - tail_size, static_cast<size_t>(tail_size));
    // Scans backward from the last spot where a 27-byte page header fits. The index is unsigned,
    // so the loop ends by the break at 0 rather than by a condition. Matching the serial passes
    // over pages of other streams.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
        if (i + 27 <= tail.size() && std::memcmp(tail.data() + i, "OggS", 4) == 0 &&
            ReadLe32(tail.data() + i + 14) == serial) {
            // A page on which no packet ends carries no position; an earlier one does.
            const uint64_t granule = ReadLe64(tail.data() + i + 6);
            if (granule != UINT64_MAX) {
                if (granule < pre_skip) return std::nullopt;
                return static_cast<double>(granule - pre_skip) / rate;
            }
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> ProbeAudioLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Also catches the -1 that tellg returns on failure.
    if (size < 12) return std::nullopt;
    const auto magic = ReadRange(in, 0, 12);
    if (magic.size() < 12) return std::nullopt;
    if (std::memcmp(magic.data(), "RIFF", 4) == 0 && std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return ProbeWav(in, size);
    if (std::memcmp(magic.data(), "OggS", 4) == 0) return ProbeOgg(in, size);
    return std::nullopt;
}

std::shared_ptr<const AudioClip> LoadAudioClip(Resources& resources, std::string_view path) {
    return resources.LoadCached<AudioClip>(path, [&]() -> std::shared_ptr<const AudioClip> {
        const auto file = resources.ResolveAudio(path);
        if (!file) return nullptr;
        const auto length = ProbeAudioLength(*file);
        // An unknown length still gives a usable clip of 0 s; only an unresolved path gives null.
        if (!length) Log::Warn("audio", "cannot tell the length of " + file->string() + "; taking 0 s");
        return std::make_shared<const AudioClip>(std::string(path), *file, length.value_or(0.0));
    });
}

std::string_view AudioOpName(AudioOp op) {
    switch (op) {
        case AudioOp::Play: return "play";
        case AudioOp::Stop: return "stop";
        case AudioOp::OneShot: return "one-shot";
        case AudioOp::Mute: return "mute";
        case AudioOp::Volume: return "volume";
        case AudioOp::VoiceEnd: return "voice-end";
    }
    return "?";
}

std::string AudioEvent::ToString() const {
    char gain_text[32];
    std::snprintf(gain_text, sizeof gain_text, "%g", static_cast<double>(gain));
    return std::to_string(frame) + " " + source + " " + std::string(AudioOpName(op)) + " " +
           (clip.empty() ? "-" : clip) + " " + gain_text;
}

AudioSource::AudioSource(std::string name, AudioBackend& backend, Kind kind)
    : name_(std::move(name)), backend_(backend), kind_(kind), loop_(kind == Kind::Music) {}

AudioSource::~AudioSource() {
    // Uses the backend by reference, so the backend must outlive the source.
    for (const auto& voice : voices_) backend_.StopVoice(voice.id);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing. A different one cuts the main voice but lets
    // one-shots ring out.
    if (clip == clip_) return;
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // Must precede the clamp, which would let NaN through.
    if (!std::isfinite(volume)) {
        Log::Warn("audio", name_ + ": volume must be a number; kept at " + std::to_string(volume_));
        return;
    }
    volume = std::clamp(volume, 0.f, 1.f);
    if (volume == volume_) return;
    volume_ = volume;
    backend_.Record(name_, AudioOp::Volume, clip_.get(), volume_);
    for (auto& voice : voices_) {
        // One-shots keep the gain they started with. The main voice's new gain is stored even
        // while muted, so unmuting restores the right level.
        if (voice.id != main_voice_) continue;
        voice.gain = volume_;
        if (!mute_) backend_.SetVoiceGain(voice.id, volume_);
    }
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    backend_.Record(name_, AudioOp::Mute, clip_.get(), mute_ ? 1.f : 0.f);
    Prune();
    for (const auto& voice : voices_) backend_.SetVoiceGain(voice.id, mute_ ? 0.f : voice.gain);
}

bool AudioSource::isPlaying() const {
    Prune();
    return main_voice_ != 0;
}

size_t AudioSource::voiceCount() const {
    Prune();
    return voices_.size();
}

void AudioSource::Play() {
    if (!clip_) return;
    StopMain();
    main_voice_ = StartVoice(AudioOp::Play, clip_, volume_, loop_, kind_ == Kind::Music);
}

void AudioSource::Stop() {
    // Recorded even when nothing sounds. Unlike StopMain, this ends the one-shots too.
    backend_.Record(name_, AudioOp::Stop, clip_.get(), 0.f);
    for (const auto& voice : voices_) backend_.StopVoice(voice.id);
    voices_.clear();
    main_voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume_scale) {
    if (!clip) return;
    // A volume of 0.5 with a scale of 3 gives 1.5, clamped to 1. A scale that isn't finite falls
    // back to the plain volume.
    const float gain = std::isfinite(volume_scale) ? std::clamp(volume_ * volume_scale, 0.f, 1.f) : volume_;
    StartVoice(AudioOp::OneShot, clip, gain, false, false);
}

VoiceId AudioSource::StartVoice(AudioOp op, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop,
                                bool stream) {
    Prune();
    if (voices_.size() >= kMaxVoices) {
        // Cut the oldest one-shot; the Play voice only when nothing else sounds.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.id != main_voice_; });
        if (oldest == voices_.end()) oldest = voices_.begin();
        backend_.Record(name_, AudioOp::VoiceEnd, oldest->clip.get(), oldest->gain);
        backend_.StopVoice(oldest->id);
        if (oldest->id == main_voice_) main_voice_ = 0;
        voices_.erase(oldest);
    }
    backend_.Record(name_, op, clip.get(), gain);
    // A muted source still starts the voice, silently, while the list keeps the real gain for
    // SetMute. An id of 0 means no voice started, and nothing is listed.
    const VoiceId id = backend_.StartVoice(VoiceStart{name_, clip, mute_ ? 0.f : gain, loop, stream});
    if (id != 0) voices_.push_back(Voice{id, clip, gain});
    return id;
}

void AudioSource::StopMain() {
    // Pruning first means a clip that ended by itself gets no voice-end event here.
    Prune();
    if (main_voice_ == 0) return;
    auto it = std::find_if(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.id == main_voice_; });
    if (it != voices_.end()) {
        backend_.Record(name_, AudioOp::VoiceEnd, it->clip.get(), it->gain);
        backend_.StopVoice(it->id);
        voices_.erase(it);
    }
    main_voice_ = 0;
}

void AudioSource::Prune() const {
    // Runs from const queries such as isPlaying, so it changes the list there too. The main id is
    // cleared once its voice has gone.
    std::erase_if(voices_, [this](const Voice& voice) { return !backend_.IsVoicePlaying(voice.id); });
    if (main_voice_ != 0 &&
        std::none_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return v.id == main_voice_; }))
        main_voice_ = 0;
}

}  // namespace engine
