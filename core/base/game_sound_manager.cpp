/*
 * Plays music on one looping source and effects on another, looking clips and volumes up by key in
 * the sound table. Awake builds both sources, and Start indexes the table, which the key lookups
 * depend on. PlayFXSound only queues a request; Update plays the queue and empties it. The calls
 * that use a source check it first, so they are harmless before Awake.
 */
#include "core/base/game_sound_manager.h"

#include <algorithm>

namespace Client::Base {

namespace {
engine::AudioBackend* g_backend = nullptr;
}

void GameSoundManager::SetAudioBackend(engine::AudioBackend* backend) { g_backend = backend; }

void GameSoundManager::Awake() {
    Singleton::Awake();
    // The back end is read once here; a later SetAudioBackend does not move sources that are
    // already built.
    engine::AudioBackend* backend = g_backend;
    if (!backend) {
        silent_backend_ = std::make_unique<engine::AudioRecorder>();
        backend = silent_backend_.get();
    }
    bgm_audio_source_ = std::make_unique<engine::AudioSource>("bgm", *backend, engine::AudioSource::Kind::Music);
    bgm_audio_source_->SetLoop(true);
    fx_audio_source_ = std::make_unique<engine::AudioSource>("fx", *backend, engine::AudioSource::Kind::Effects);
}

void GameSoundManager::Start() { game_sound_asset_data_.Init(); }

void GameSoundManager::Update() {
    if (play_fx_) {
        // The loop walks a copy, so a change to sound_list_ during playback cannot invalidate it.
        const auto requested = sound_list_;
        for (const auto& [clip, volume] : requested) PlayOneShotSound(clip, volume);
    }
    // Cleared even while effects are off, so requests made in that time do not all sound when
    // effects are enabled again.
    sound_list_.clear();
}

void GameSoundManager::OnDestroy() {
    game_sound_asset_data_.UnInit();
    play_fx_ = true;
    sound_list_.clear();
    if (bgm_audio_source_) bgm_audio_source_->Stop();
    if (fx_audio_source_) fx_audio_source_->Stop();
    Singleton::OnDestroy();
}

GameSoundManager::Clip GameSoundManager::bgmSoundClip() const {
    return bgm_audio_source_ ? bgm_audio_source_->clip() : nullptr;
}

void GameSoundManager::SetBgmSoundClip(Clip clip) {
    // Setting the clip that is already set returns early, so the running music does not restart.
    if (!bgm_audio_source_ || clip == bgm_audio_source_->clip()) return;
    bgm_audio_source_->SetClip(std::move(clip));
    if (play_bgm_) {
        bgm_audio_source_->Play();
    } else {
        bgm_audio_source_->Stop();
    }
}

float GameSoundManager::bgmVolume() const { return bgm_audio_source_ ? bgm_audio_source_->volume() : 0.f; }

void GameSoundManager::SetBgmVolume(float volume) {
    if (bgm_audio_source_) bgm_audio_source_->SetVolume(volume);
}

float GameSoundManager::fxVolume() const { return fx_audio_source_ ? fx_audio_source_->volume() : 0.f; }

void GameSoundManager::SetFxVolume(float volume) {
    if (fx_audio_source_) fx_audio_source_->SetVolume(volume);
}

void GameSoundManager::PlayBgm(bool play) {
    if (play == play_bgm_) return;
    // Stored before the source and clip are checked, so the choice also holds when no music is set
    // yet; SetBgmSoundClip reads it when a clip arrives.
    play_bgm_ = play;
    if (!bgm_audio_source_ || !bgm_audio_source_->clip()) return;
    if (play && !bgm_audio_source_->isPlaying()) {
        bgm_audio_source_->Play();
    } else if (!play && bgm_audio_source_->isPlaying()) {
        bgm_audio_source_->Stop();
    }
}

void GameSoundManager::MuteBgm(bool mute) {
    if (bgm_audio_source_) bgm_audio_source_->SetMute(mute);
}

void GameSoundManager::SetBgmClipByKey(const std::string& key) {
    // An unknown key yields a null clip and volume 1, which replace the current music and its
    // volume.
    SetBgmSoundClip(game_sound_asset_data_.GetGameSoundByKey(key));
    SetBgmVolume(game_sound_asset_data_.GetVolumeByKey(key));
}

void GameSoundManager::PlayFXSound(const std::string& key) {
    Clip clip = game_sound_asset_data_.GetGameSoundByKey(key);
    if (!clip) return;
    const float volume = game_sound_asset_data_.GetVolumeByKey(key);
    const auto entry = std::make_pair(clip, volume);
    // Entries match on clip pointer and volume: two requests for one key in a frame play once, but
    // one clip at 0.5 and at 0.8 is queued twice.
    if (std::find(sound_list_.begin(), sound_list_.end(), entry) == sound_list_.end()) sound_list_.push_back(entry);
}

// The channel volume is the gain the next one-shot takes; each one-shot keeps its own.
void GameSoundManager::PlayOneShotSound(const Clip& sound, float volume) {
    // A direct call skips both the queue and play_fx_, since only Update checks that flag.
    if (!sound || !fx_audio_source_) return;
    fx_audio_source_->SetVolume(volume);
    fx_audio_source_->PlayOneShot(sound);
}

void GameSoundManager::MuteFxSound(bool mute) {
    if (fx_audio_source_) fx_audio_source_->SetMute(mute);
}

void GameSoundManager::StopFxSound() {
    if (fx_audio_source_) fx_audio_source_->Stop();
    sound_list_.clear();
}

}  // namespace Client::Base
