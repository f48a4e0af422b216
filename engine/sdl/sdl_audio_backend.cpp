/*
 * Maps voice ids onto SDL_mixer's channels and its single music slot. StartVoice loads a clip on
 * first use through a cache keyed by file, then records a new id against the channel or the music
 * slot. The other voice calls look that id up; one no longer recorded is ignored or reported as
 * not playing. Advance forgets the ids of sounds that have ended.
 */
#include "engine/sdl/sdl_audio_backend.h"

#include <algorithm>
#include <array>
#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio_recorder.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// The added 0.5 rounds to the nearest step: a gain of 0.7 gives 89.6 + 0.5, cut to 90.
int MixerVolume(float gain) { return static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

struct SdlAudioBackend::State {
    std::map<std::string, Mix_Chunk*> chunks;  // by file
    std::map<std::string, Mix_Music*> tracks;  // by file
    // The id last started on each channel, 0 for none. An id can outlive its sound here until
    // Advance clears it or a new sound takes the channel.
    std::array<VoiceId, kChannels> channel_voice{};
    VoiceId music_voice = 0;
    // One counter serves channels and music alike, so an id names one sound whichever way it
    // plays. Counting starts at 1 because 0 means no voice.
    VoiceId next_voice = 1;
    // Set by Open once the mixer is running; the destructor shuts down the mixer and SDL audio
    // only when it is true.
    bool opened = false;

    Mix_Chunk* Chunk(const AudioClip& clip) {
        const std::string file = clip.file().string();
        if (auto it = chunks.find(file); it != chunks.end()) return it->second;
        // The stream is closed here: Mix_LoadWAV leaks it when the data is not audio.
        Mix_Chunk* chunk = nullptr;
        if (SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb")) {
            chunk = Mix_LoadWAV_RW(stream, 0);
            SDL_RWclose(stream);
        }
        if (!chunk) Log::Error("audio", "cannot load " + file + ": " + Mix_GetError());
        chunks.emplace(file, chunk);  // a failure is remembered, so it is reported once
        return chunk;
    }

    Mix_Music* Track(const AudioClip& clip) {
        const std::string file = clip.file().string();
        if (auto it = tracks.find(file); it != tracks.end()) return it->second;
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) Log::Error("audio", "cannot load " + file + ": " + Mix_GetError());
        // A failed load is stored as null here too, so a bad file is neither reopened nor logged
        // again.
        tracks.emplace(file, music);
        return music;
    }

    int ChannelOf(VoiceId voice) const {
        // Idle channels hold 0, so without this test voice 0 would match the first of them.
        if (voice == 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (channel_voice[static_cast<size_t>(c)] == voice) return c;
        return -1;
    }
};

SdlAudioBackend::SdlAudioBackend() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        // No backend object exists yet whose destructor could do this, so the earlier steps are
        // undone by hand.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, which puts it out of reach of make_unique.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->state_->opened = true;
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!state_->opened) return;
    // Playback is halted before the sound data it reads is freed, and the data is freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : state_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, music] : state_->tracks)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Closed after the window (the program keeps its sound past the engine): the last one out quits SDL.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

VoiceId SdlAudioBackend::StartVoice(const VoiceStart& start) {
    if (!start.clip) return 0;
    if (start.stream) {
        Mix_Music* music = state_->Track(*start.clip);
        if (!music) return 0;
        // The mixer has one music slot, so a new track cuts off the current one, whose id is
        // overwritten once the new one plays.
        Mix_HaltMusic();
        Mix_VolumeMusic(MixerVolume(start.gain));
        if (Mix_PlayMusic(music, start.loop ? -1 : 0) != 0) {
            Log::Error("audio", "cannot play " + start.clip->path() + ": " + Mix_GetError());
            return 0;
        }
        state_->music_voice = state_->next_voice++;
        return state_->music_voice;
    }
    Mix_Chunk* chunk = state_->Chunk(*start.clip);
    if (!chunk) return 0;
    int channel = -1;
    // The channel is picked here rather than by passing -1 to Mix_PlayChannel, since its number is
    // needed to set the volume first.
    for (int c = 0; c < kChannels; ++c) {
        if (!Mix_Playing(c)) {
            channel = c;
            break;
        }
    }
    if (channel < 0) {
        Log::Once("audio.channels", LogLevel::Warn, "audio", "every mixer channel is busy; a sound was dropped");
        return 0;
    }
    // The volume is set before the start, so the voice never sounds at a stale volume.
    Mix_Volume(channel, MixerVolume(start.gain));
    // The last argument counts repeats: -1 loops until halted, 0 plays the sound once.
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
        Log::Error("audio", "cannot play " + start.clip->path() + ": " + Mix_GetError());
        return 0;
    }
    const VoiceId id = state_->next_voice++;
    state_->channel_voice[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    // Voice 0 has to be ruled out, since music_voice is also 0 when there is no music.
    if (voice != 0 && voice == state_->music_voice) {
        Mix_HaltMusic();
        state_->music_voice = 0;
        return;
    }
    const int channel = state_->ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Cleared at once, so a second StopVoice with the same id cannot halt a later sound on this
    // channel.
    state_->channel_voice[static_cast<size_t>(channel)] = 0;
}

void SdlAudioBackend::SetVoiceGain(VoiceId voice, float gain) {
    if (voice != 0 && voice == state_->music_voice) {
        Mix_VolumeMusic(MixerVolume(gain));
        return;
    }
    const int channel = state_->ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixerVolume(gain));
}

bool SdlAudioBackend::IsVoicePlaying(VoiceId voice) const {
    if (voice == 0) return false;
    if (voice == state_->music_voice) return Mix_PlayingMusic() != 0;
    const int channel = state_->ChannelOf(voice);
    // A finished sound keeps its entry until the next Advance, so the channel itself is asked as
    // well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::Advance(double) {
    // The device keeps its own time; forget the voices that have ended.
    for (int c = 0; c < kChannels; ++c)
        if (state_->channel_voice[static_cast<size_t>(c)] != 0 && !Mix_Playing(c))
            state_->channel_voice[static_cast<size_t>(c)] = 0;
    if (state_->music_voice != 0 && !Mix_PlayingMusic()) state_->music_voice = 0;
}

std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::function<uint64_t()> frame) {
    std::string error;
    if (auto backend = SdlAudioBackend::Open(&error)) return backend;
    Log::Warn("audio", "no audio device (" + error + "); sounds are recorded, not played");
    return std::make_unique<AudioRecorder>(std::move(frame));
}

}  // namespace engine
