#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "records/theme_unlock_table.h"

namespace Client::Base {
class RewardedAdPlatform;
}

namespace Halvane::Common {

// The game-wide manager: one for the whole run, on an object that survives scene loads. It holds the
// theme unlock table and the win goals, the four new-theme notice counters, the rewarded-ad layer,
// the developer switch and whether the cloud data loaded, and the one routine that saves every text.
class GameManager : public engine::Singleton<GameManager> {
public:
    // Which save: the game-wide one keeps the profile's copy of the previous game; the pause and quit
    // save first copies the game in progress into the selected profile.
    enum class SaveScope { Texts, TextsAndGameInProfile };

    static GameManager* Instance() { return instance(); }
    // The rewarded-ad layer set on the manager, else the one the program wired in, or none; callers
    // test for none.
    static Client::Base::RewardedAdPlatform* AD();
    // Writes the option text (options loaded), the player-records text (records loaded) and the game
    // text (a game created) into the selected slot, then saves the slot list once. A text whose
    // manager is not loaded keeps its old value. False when there is no slot store, no selected slot
    // or the write failed.
    static bool Save(SaveScope scope = SaveScope::Texts);
    // The shared generator's seed at creation: the injected wall clock in milliseconds.
    static uint32_t RandomSeed();
    // A new root object holding the manager, moved to the scene that survives scene loads.
    static GameManager& CreateObject(engine::World& world);

    void SetAd(Client::Base::RewardedAdPlatform* ad) { m_ad = ad; }
    // The developer setting "dev.mode", off unless the program turns it on.
    bool DevMode() const { return dev_mode_; }
    void SetDevMode(bool dev_mode) { dev_mode_ = dev_mode; }
    bool CloudLoaded() const { return cloud_loaded_; }
    void SetCloudLoaded(bool loaded) { cloud_loaded_ = loaded; }

    const std::map<uint32_t, UnlockData>& dicUnlock() const { return unlock_.rows(); }
    const ThemeUnlockTable& unlockTable() const { return unlock_; }
    const std::vector<int>& listResultProgress() const { return unlock_.goals(); }
    int CurrentProgressGoal(int totalclear) const { return unlock_.CurrentProgressGoal(totalclear); }

    // Collect the Clear themes of one kind whose goal the resettable win total reaches, then recount
    // the kind's collected Clear themes whose notice is not yet opened. Records beyond the kind's
    // unlock rows have no rule and are skipped.
    void CheckCardThemeNotify() { NotiCardThemeCount = CheckThemeNotify(ThemeKind::CardFront); }
    void CheckBgThemeNotify() { NotiBgThemeCount = CheckThemeNotify(ThemeKind::Background); }
    void CheckAniThemeNotify() { NotiAniThemeCount = CheckThemeNotify(ThemeKind::CardAnimation); }
    void CheckCardBackThemeNotify() { NotiCardBackThemeCount = CheckThemeNotify(ThemeKind::CardBack); }
    // The four in the game-play state's order.
    void CheckAllThemeNotify();
    bool IsNotiTheme() const {
        return NotiCardThemeCount + NotiBgThemeCount + NotiAniThemeCount + NotiCardBackThemeCount > 0;
    }
    // The resettable win total the unlocks use; 0 without statistics.
    static int TotalClear();

    int NotiCardThemeCount = 0;
    int NotiBgThemeCount = 0;
    int NotiAniThemeCount = 0;
    int NotiCardBackThemeCount = 0;

protected:
    void Awake() override;

private:
    int CheckThemeNotify(ThemeKind kind);

    bool dev_mode_ = false;
    Client::Base::RewardedAdPlatform* m_ad = nullptr;
    bool cloud_loaded_ = false;
    ThemeUnlockTable unlock_;
};

}  // namespace Halvane::Common
