/*
 * Plays the component's sound key through the shared sound manager on a click, and stays silent
 * when no manager exists.
 */
#include "core/base/click_sound.h"

#include "core/base/game_sound_manager.h"

namespace Client::Base::UI {

void ClickSound::OnPointerClick() {
    if (GameSoundManager* sound = GameSoundManager::instance()) sound->PlayFXSound(key_);
}

}  // namespace Client::Base::UI
