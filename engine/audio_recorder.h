#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/audio.h"

namespace engine {

// Plays nothing and keeps a log of what the sources did. Voices last as long as their clips (looping
// ones until stopped), timed by Advance, so isPlaying works without a device.
class AudioRecorder : public AudioBackend {
public:
    // `frame` stamps each event; none stamps 0.
    explicit AudioRecorder(std::function<uint64_t()> frame = {}) : frame_(std::move(frame)) {}

    std::string_view name() const override { return "recorder"; }
    VoiceId StartVoice(const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override { return voices_.contains(voice); }
    void Advance(double dt) override;
    void Record(std::string_view source, AudioOp op, const AudioClip* clip, float gain) override;

    const std::vector<AudioEvent>& events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // One event per line, as AudioEvent::ToString writes them.
    std::string EventText() const;

    size_t liveVoiceCount() const { return voices_.size(); }
    // The gain a live voice sounds at now (0 while muted); none for an ended voice.
    std::optional<float> VoiceGain(VoiceId voice) const;

private:
    struct Voice {
        std::string source;
        std::shared_ptr<const AudioClip> clip;
        float gain;
        bool loop;
        double elapsed = 0.0;
    };
    uint64_t Frame() const { return frame_ ? frame_() : 0; }

    std::function<uint64_t()> frame_;
    std::map<VoiceId, Voice> voices_;  // ids grow, so this is start order
    std::vector<AudioEvent> events_;
    VoiceId next_voice_ = 1;
};

}  // namespace engine
