#pragma once

#include "core/base/screen_ui.h"

namespace Client::UI {

// What the game page reports: the table's touch surface and the page's buttons.
class GamePageEventListener : public Base::UI::PageEventListener {
public:
    virtual void OnScreenTouchDown() = 0;
    // `cancelled`: the touch was lost without a lift (focus loss, pause).
    virtual void OnScreenTouchUp(bool cancelled) = 0;
    virtual void OnOption() = 0;
    virtual void OnTheme() = 0;
    virtual void OnGames() = 0;
    virtual void OnHint() = 0;
    virtual void OnUndo() = 0;
    virtual void OnAutoPlay() = 0;
    virtual void OnHelp() = 0;
    virtual void OnOtherGame() = 0;
};

// The game page as the game states drive it.
class GamePage {
public:
    virtual ~GamePage() = default;
    // The menu bar slides out or back, and the page says which.
    virtual void TouchBackBoard() = 0;
    virtual void ShowMenu(bool show) = 0;
    // Only when shown.
    virtual void HideMenu() = 0;
    virtual void PlayFadeInTopBarUI() = 0;
    virtual void PlayFadeOutTopBarUI() = 0;
};

}  // namespace Client::UI
