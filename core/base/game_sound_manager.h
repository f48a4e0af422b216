#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/base/game_sound_asset_data.h"
#include "engine/audio.h"
#include "engine/audio_recorder.h"
#include "engine/singleton.h"

namespace Client::Base {

// The game's sound player: a music channel and an effect channel. Effects requested during a
// frame are collected, one per distinct (clip, volume), and played once in the manager's own tick.
class GameSoundManager : public engine::Singleton<GameSoundManager> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // The back end the channels play on, set by the program or a test before the manager wakes;
    // without one the manager plays into a silent recorder of its own.
    static void SetAudioBackend(engine::AudioBackend* backend);

    void SetSoundTable(GameSoundAssetData table) { game_sound_asset_data_ = std::move(table); }
    const GameSoundAssetData& soundTable() const { return game_sound_asset_data_; }

    Clip bgmSoundClip() const;
    void SetBgmSoundClip(Clip clip);
    float bgmVolume() const;
    void SetBgmVolume(float volume);
    float fxVolume() const;
    void SetFxVolume(float volume);

    void PlayBgm(bool play);
    // The music plays on silently.
    void MuteBgm(bool mute);
    void SetBgmClipByKey(const std::string& key);

    void EnableFxSound(bool enable) { play_fx_ = enable; }
    bool playBgm() const { return play_bgm_; }
    bool playFx() const { return play_fx_; }
    void PlayFXSound(const std::string& key);
    void PlayOneShotSound(const Clip& sound, float volume);
    void MuteFxSound(bool mute);
    // Stops every effect playing and drops the requested ones.
    void StopFxSound();

    engine::AudioSource* bgmAudioSource() const { return bgm_audio_source_.get(); }
    engine::AudioSource* fxAudioSource() const { return fx_audio_source_.get(); }
    size_t pendingFxCount() const { return sound_list_.size(); }

    int UpdatePriority() const override { return 100; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<engine::AudioRecorder> silent_backend_;
    std::unique_ptr<engine::AudioSource> bgm_audio_source_;
    std::unique_ptr<engine::AudioSource> fx_audio_source_;
    GameSoundAssetData game_sound_asset_data_;
    bool play_bgm_ = true;
    bool play_fx_ = true;
    std::vector<std::pair<Clip, float>> sound_list_;
};

}  // namespace Client::Base
