#pragma once

#include "core/base/mono_state.h"
#include "engine/base/screen_orientation.h"
#include "engine/handle.h"
#include "scenes/game/fsm_type.h"
#include "ui/game_page_ui.h"

namespace Client::Scene::Game::FSM {

// Game play: owns the card table while current. Starts the rule manager with the Spider rule and
// the play machine of one deal, shows the game page and background, ticks the table in one fixed
// order, routes the page's touch surface to the pickers and handles the page's buttons.
class GamePlayState : public Base::MonoState<GamePlayState>, public UI::GamePageEventListener {
public:
    int Type() const override { return static_cast<int>(FSMType::GamePlay); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override;

    // The page's touch surface.
    void OnScreenTouchDown() override;
    void OnScreenTouchUp() override;
    // A release lost to focus loss or a pause: both pickers drop the touch, the menu stays.
    void OnScreenTouchCancel() override;
    // The page's buttons.
    void OnOption() override;
    void OnTheme() override;
    void OnGames() override;
    void OnHint() override;
    void OnUndo() override;
    void OnAutoPlay() override;
    void OnHelp() override;
    void OnOtherGame() override;
    void OpenDailyChallengePopup();

    // The rule manager's deal events and the screen turning.
    void OnGameStart();
    void OnGameEnd(bool clear);
    void OnChangeOrientation(engine::ScreenOrientation orientation);
    // The back-key dialogue.
    void ShowExit();
    // The reward of a rewarded video: five hints for this deal.
    void GetHintCount();

    bool isDiableBackkey() const { return disable_backkey_; }
    void SetIsDiableBackkey(bool disable) { disable_backkey_ = disable; }
    UI::GamePageUI* gamePage() const;

    // Number of hints a rewarded video gives.
    static constexpr int kRewardHintCount = 5;

private:
    void OnRefreshPage();
    void BackKey();
    static bool InResult();
    static bool IsPlay();

    engine::Ref<engine::Component> page_ui_;
    bool disable_backkey_ = false;
};

}  // namespace Client::Scene::Game::FSM
