#pragma once

#include <memory>

#include "core/base/mono_state.h"
#include "engine/routine.h"
#include "scenes/game/fsm/play/fsm_type.h"

namespace Client::Scene::Game::FSM::Play {

// Prepares the table's managers for a deal and decides how it begins: at once for a saved game
// or the very first play, after an interstitial when a deal was asked for, else by opening the
// games menu and waiting for the player's choice.
class ReadyState : public Base::MonoState<ReadyState> {
public:
    // The pre-deal ad's answer is awaited this long (unscaled seconds), then the deal begins.
    static constexpr double kAdWaitSeconds = 15.0;

    int Type() const override { return static_cast<int>(FSMType::Ready); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override;

    void OnGameReady();
    // The game page's top bar fades out.
    static void HidePageUI();

    bool nextable() const { return nextable_; }
    bool isPreDealRunning() const { return pre_deal_running_; }

private:
    static void LoadSavedGame();
    static void InitTable();
    void StartPreDeal();
    engine::Routine DoPrevNextState();
    engine::Routine DoShowInterstitialAd();

    bool nextable_ = false;
    bool pre_deal_running_ = false;
    bool subscribed_ = false;
};

}  // namespace Client::Scene::Game::FSM::Play
