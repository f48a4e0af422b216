#pragma once

#include <utility>

#include "core/base/mono_state.h"
#include "core/base/stop_watch.h"
#include "core/info/daily_challenge_trophy_type.h"
#include "scenes/game/fsm/play/fsm_type.h"

namespace Client::Info::Game {
class GamePlayInfo;
}
namespace Client::Info::User {
class GameStatisticsInfo;
}

namespace Client::Scene::Game::FSM::Play {

// Removes one registration of the piles' reverse-index hook (none there: nothing).
void RemoveReverseIndexHook();

// One deal in play: starts it through the rule manager and books its end (statistics, and for a
// win the bests, the daily day, the level, the game result, the leaderboard and achievements),
// then clears the saved game and saves, and moves to Result after a win or Ready otherwise.
class PlayState : public Base::MonoState<PlayState> {
public:
    static constexpr float kAutoHintSeconds = 30.f;

    int Type() const override { return static_cast<int>(FSMType::Play); }
    void StateActive() override {}
    void StateEnter() override;
    void StateLeave() override;
    void StateMoveFrame() override;

    void OnGameStart();
    void OnGameEnd(bool clear);
    void ProcessClear(Info::Game::GamePlayInfo& play_info, Info::User::GameStatisticsInfo* statistics);
    void CheckGPGS(const Info::User::GameStatisticsInfo& statistics, int score);
    // Whether the day was newly won, and the trophy this win reached.
    std::pair<bool, Info::User::DailyChallengeTrophyType> ClearDailtChallengeMode(const Info::Game::GamePlayInfo& play_info);
    bool ClearNormalMode(const Info::Game::GamePlayInfo&) { return true; }
    void ShowAutoHint() {}

    // A record whose day is set counts as a daily deal when its mode was not saved.
    static bool IsDailyChallenge(const Info::Game::GamePlayInfo& play_info);

    const Base::StopWatch& hintTimer() const { return hint_timer_; }

private:
    Base::StopWatch hint_timer_;
};

}  // namespace Client::Scene::Game::FSM::Play
