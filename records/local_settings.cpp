/*
 * Keeps one integer preference per theme kind and list index, 1 once the notice was clicked. The
 * public setters and getters only choose a key prefix; SetClicked and GetClicked build the key and
 * reach the preferences, so both sides have to form it the same way.
 */
#include "records/local_settings.h"

#include <string>

#include "engine/base/log.h"
#include "engine/preferences.h"

namespace Halvane::Common {

void LocalSettings::SetClicked(std::string_view prefix, int index) {
    engine::Preferences* preferences = engine::Preferences::Current();
    // Index 3 with the card prefix gives CardThemeNotiClicked_3. The index is not range-checked.
    const std::string key = std::string(prefix) + std::to_string(index);
    if (preferences == nullptr) {
        engine::Log::Error("records", "no preferences; \"" + key + "\" is not stored");
        return;
    }
    preferences->SetInt(key, 1);
}

int LocalSettings::GetClicked(std::string_view prefix, int index) {
    const engine::Preferences* preferences = engine::Preferences::Current();
    // Without preferences a notice reads as not clicked, and unlike the setter this logs nothing.
    return preferences ? preferences->GetInt(std::string(prefix) + std::to_string(index), 0) : 0;
}

void LocalSettings::SetCardThemeNotiClicked(int iIndex) { SetClicked(kCardThemeKey, iIndex); }
void LocalSettings::SetBgThemeNotiClicked(int iIndex) { SetClicked(kBgThemeKey, iIndex); }
void LocalSettings::SetAniThemeNotiClicked(int iIndex) { SetClicked(kAniThemeKey, iIndex); }
void LocalSettings::SetCardBackThemeNotiClicked(int iIndex) { SetClicked(kCardBackThemeKey, iIndex); }
int LocalSettings::GetCardThemeNotiClicked(int iIndex) { return GetClicked(kCardThemeKey, iIndex); }
int LocalSettings::GetBgThemeNotiClicked(int iIndex) { return GetClicked(kBgThemeKey, iIndex); }
int LocalSettings::GetAniThemeNotiClicked(int iIndex) { return GetClicked(kAniThemeKey, iIndex); }
int LocalSettings::GetCardBackThemeNotiClicked(int iIndex) { return GetClicked(kCardBackThemeKey, iIndex); }

}  // namespace Halvane::Common
