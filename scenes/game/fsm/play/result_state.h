#pragma once

#include <cstdint>
#include <memory>

#include "core/base/mono_state.h"
#include "core/base/params.h"
#include "engine/routine.h"
#include "scenes/game/fsm/play/fsm_type.h"
#include "ui/ui_type.h"

namespace Client::Scene::Game::FSM::Play {

// The win sequence: waits for the cards to rest, shows the all-clear popup, flies the cards off
// in waves by the selected win animation, fades the table and the top bar, shows the crown and
// trophy of a daily win, then the result popup, and returns to Ready. Each wait on a popup that
// closes itself is bounded and bound to that opening.
class ResultState : public Base::MonoState<ResultState> {
public:
    // A popup that must close itself is awaited this long (unscaled seconds), then closed here.
    static constexpr double kPopupWaitSeconds = 10.0;
    static constexpr double kPopupPauseSeconds = 0.3;

    int Type() const override { return static_cast<int>(FSMType::Result); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override {}

    int32_t resultUID() const { return result_uid_; }
    void SetResultUID(int32_t uid) { result_uid_ = uid; }

    // Waves of a flight: the whole quotient, 0 without a bundle size.
    static int WaveCount(int card_count, int bundle_count);

private:
    engine::Routine DoShowGameResult();
    engine::Routine DoWaitStopCard();
    engine::Routine DoShowAllClearPopup();
    engine::Routine DoShowCardMoves();
    engine::Routine DoFadeSlot();
    engine::Routine DoFadeSlotGroup();
    engine::Routine DoFadeUI();
    engine::Routine DoShowGainCrownPopup();
    engine::Routine DoShowGainTropyPopup();
    engine::Routine DoShowGameResultPopup();
    engine::Routine DoReview();
    // Opens a popup that closes itself and waits for its close, at most kPopupWaitSeconds.
    // `name` heads its trace lines.
    engine::Routine WaitSelfClosingPopup(UI::PopupUIType type, const char* name, const char* sound_key,
                                         Base::Params params);

    int32_t result_uid_ = 0;
};

}  // namespace Client::Scene::Game::FSM::Play
