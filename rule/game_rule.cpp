/*
 * Holds the flags of one game and steps the rule's state machine, if it has one. A game passes
 * through ready (BeginGameChoice), running (StartGame) and ended (EndGame), and each step sets its
 * flags before raising its event, so a listener reads the new state.
 */
#include "rule/game_rule.h"

namespace Client::Rule {

void GameRule<>::Init() {
    if (Base::MonoStateMachine* machine = stateMachine()) machine->Init();
}

void GameRule<>::UnInit() {
    if (Base::MonoStateMachine* machine = stateMachine()) machine->UnInit();
    game_end_ = true;
    clear_ = false;
}

void GameRule<>::MoveFrame() {
    if (Base::MonoStateMachine* machine = stateMachine()) machine->MoveFrame();
}

void GameRule<>::StartGame() {
    game_end_ = false;
    clear_ = false;
    play_time_ = false;
    onGameStart.Raise();
}

void GameRule<>::EndGame(bool clear) {
    play_time_ = false;
    game_end_ = true;
    game_ready_ = false;
    clear_ = clear;
    onGameEnd.Raise(clear);
}

void GameRule<>::BeginGameChoice(GameRuleStartType start_type) {
    // Ending comes first because EndGame clears game_ready_; it also lets RetryGame call this in
    // the middle of a game.
    if (!game_end_) EndGame(false);
    game_rule_start_type_ = start_type;
    game_ready_ = true;
    onGameReady.Raise();
}

bool GameRule<>::NewGame() {
    // The start type is judged after a running game has ended as lost.
    if (!game_end_) EndGame(false);
    // A won game still has clear_ set and gives NewGame_Clear; one that was still running was just
    // ended with false and gives NewGame_GiveUp.
    BeginGameChoice(clear_ ? GameRuleStartType::NewGame_Clear : GameRuleStartType::NewGame_GiveUp);
    return true;
}

bool GameRule<>::RetryGame() {
    BeginGameChoice(GameRuleStartType::Retry);
    return true;
}

bool GameRule<>::CloseGame() {
    if (!game_end_) EndGame(false);
    game_ready_ = false;
    return true;
}

}  // namespace Client::Rule
