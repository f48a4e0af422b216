/*
 * Simulates voices with a map of live entries and a clock that moves only through Advance, so a
 * clip ends once its accumulated time reaches its length. Starting, stopping and gain changes
 * touch just the map; the log grows through Record and through voices that run out in Advance.
 */
#include "engine/audio_recorder.h"

namespace engine {

VoiceId AudioRecorder::StartVoice(const VoiceStart& start) {
    if (!start.clip) return 0;
    const VoiceId id = next_voice_++;
    voices_.emplace(id, Voice{std::string(start.source), start.clip, start.gain, start.loop});
    return id;
}

void AudioRecorder::StopVoice(VoiceId voice) { voices_.erase(voice); }

void AudioRecorder::SetVoiceGain(VoiceId voice, float gain) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void AudioRecorder::Advance(double dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& voice = it->second;
        // A clip of unknown length (0) ends on the first Advance, even when dt is 0.
        voice.elapsed += dt;
        // A small tolerance so that n frames of 1/60 s finish a clip of n/60 s.
        if (!voice.loop && voice.elapsed >= voice.clip->length() - 1e-6) {
            // Build the event before erasing, because voice refers into the map entry.
            events_.push_back(AudioEvent{Frame(), voice.source, AudioOp::VoiceEnd, voice.clip->path(), voice.gain});
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioRecorder::Record(std::string_view source, AudioOp op, const AudioClip* clip, float gain) {
    events_.push_back(AudioEvent{Frame(), std::string(source), op, clip ? clip->path() : std::string(), gain});
}

std::string AudioRecorder::EventText() const {
    std::string text;
    for (const auto& event : events_) text += event.ToString() + "\n";
    return text;
}

std::optional<float> AudioRecorder::VoiceGain(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return std::nullopt;
    return it->second.gain;
}

}  // namespace engine
