#pragma once

#include <functional>
#include <memory>

#include "engine/audio.h"

namespace engine {

// Plays through SDL_mixer: effects as chunks on a pool of channels, music as one streamed track.
// Gains map to mixer volumes 0..128; a muted voice plays on at volume 0.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Opens the audio device; null (with the reason in `error`) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "sdl_mixer"; }
    VoiceId StartVoice(const VoiceStart& start) override;
    void StopVoice(VoiceId voice) override;
    void SetVoiceGain(VoiceId voice, float gain) override;
    bool IsVoicePlaying(VoiceId voice) const override;
    void Advance(double dt) override;

private:
    SdlAudioBackend();
    struct State;
    std::unique_ptr<State> state_;
};

// The SDL_mixer back end, or the recorder with one warning when no audio device opens, so that
// start-up never fails for want of sound.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::function<uint64_t()> frame = {});

}  // namespace engine
