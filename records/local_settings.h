#pragma once

#include <string_view>

namespace Halvane::Common {

// Which new-theme notices the player has opened on this device, one preference per theme list index
// ("CardThemeNotiClicked_{i}" and its three twins). A key never written reads 0. The values reach the
// preferences file with the next save of the slot list.
class LocalSettings {
public:
    static void SetCardThemeNotiClicked(int iIndex);
    static void SetBgThemeNotiClicked(int iIndex);
    static void SetAniThemeNotiClicked(int iIndex);
    static void SetCardBackThemeNotiClicked(int iIndex);
    static int GetCardThemeNotiClicked(int iIndex);
    static int GetBgThemeNotiClicked(int iIndex);
    static int GetAniThemeNotiClicked(int iIndex);
    static int GetCardBackThemeNotiClicked(int iIndex);

    static constexpr std::string_view kCardThemeKey = "CardThemeNotiClicked_";
    static constexpr std::string_view kBgThemeKey = "BGThemeNotiClicked_";
    static constexpr std::string_view kAniThemeKey = "AniThemeNotiClicked_";
    static constexpr std::string_view kCardBackThemeKey = "CardBackThemeNotiClicked_";

private:
    static void SetClicked(std::string_view prefix, int index);
    static int GetClicked(std::string_view prefix, int index);
};

}  // namespace Halvane::Common
