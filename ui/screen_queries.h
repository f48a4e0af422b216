#pragma once

#include <functional>
#include <string>

namespace Client::UI {

// What the screens read of the game scene and the records that sit beside or above the ui layer:
// the game scene's machines, the developer mode, the cross-promotion list, the theme notices and
// the rewarded-hint credits. The scene sets them; each reads false (or 0) while unset.
struct ScreenQueries {
    std::function<bool()> inGamePlay;        // the game machine is in GamePlay
    std::function<bool()> inPlayReady;       // the play machine is in Ready
    std::function<bool()> devMode;           // the game-wide manager's DevMode
    std::function<bool()> otherGameShowable; // the cross-promotion list's isShowable
    std::function<bool()> notiTheme;         // the game-wide manager's IsNotiTheme
    std::function<int()> hintCountAD;        // the selected profile's HintCountAD
    std::function<bool()> todayDailyCleared; // today's daily-challenge day is won
    std::function<bool()> visibleBanner;     // the logic agent's isVisibleBanner
    // The support mail with that title, through the mail interface.
    std::function<void(const std::string& title)> sendSupportMail;

    static ScreenQueries& Current();
    // Back to all unset (tests).
    static void Reset();

    static bool Ask(const std::function<bool()>& query) { return query && query(); }
    int HintCount() const { return hintCountAD ? hintCountAD() : 0; }
};

}  // namespace Client::UI
