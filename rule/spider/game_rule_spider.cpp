/*
 * Runs the Spider rule around the current play record: follows its creation and destruction,
 * advances its clocks and requests state changes. Init subscribes to the record registry, whose
 * events set or clear game_play_info_; MoveFrame then feeds frame time into that record. The game
 * commands set the seed and mode before calling the base rule, or request a state after checking
 * that it is allowed. The record pointer is not owned and may be null at any time between games.
 */
#include "rule/spider/game_rule_spider.h"

#include "engine/base/log.h"
#include "engine/world.h"
#include "rule/card_drag_controller.h"
#include "rule/game_rule_manager.h"

namespace Client::Rule::Spider {

namespace {
using Info::Game::GamePlayInfoManager;

GamePlayInfoManager* PlayRecords() { return Info::GameInfo<GamePlayInfoManager>::instance(); }
}  // namespace

void GameRule_Spider::Init() {
    GameRule::Init();
    Subscribe();
}

void GameRule_Spider::UnInit() {
    GameRule::UnInit();
    Unsubscribe();
    game_play_info_ = nullptr;
    // Callbacks of the torn-down game must not reach a later one.
    ++game_epoch_;
}

// The subscriptions stay, so a record created later is tracked again.
void GameRule_Spider::Deactive() { game_play_info_ = nullptr; }

void GameRule_Spider::Subscribe() {
    // Repeated calls would otherwise leave two handlers on the same registry.
    Unsubscribe();
    GamePlayInfoManager* records = PlayRecords();
    if (!records) {
        engine::Log::Error("rule", "GameRule_Spider.Init: no play-record registry");
        return;
    }
    subscribed_to_ = records;
    create_token_ = records->onCreateGamePlayInfo().Add([this](GamePlayInfo* info) { OnCreateGamePlayInfo(info); });
    destroy_token_ = records->onDestroyGamePlayInfo().Add([this](GamePlayInfo* info) { OnDestoryGamePlayInfo(info); });
    // A record made current before the rule was initialised (a loaded game) is tracked at once.
    if (records->hasCurrGamePlayInfo()) OnCreateGamePlayInfo(records->currGamePlayInfo());
}

void GameRule_Spider::Unsubscribe() {
    // The registry may have been replaced since; only the one subscribed to is touched.
    if (subscribed_to_ && subscribed_to_ == PlayRecords()) {
        subscribed_to_->onCreateGamePlayInfo().Remove(create_token_);
        subscribed_to_->onDestroyGamePlayInfo().Remove(destroy_token_);
    }
    subscribed_to_ = nullptr;
    create_token_ = destroy_token_ = engine::EventToken{};
}

void GameRule_Spider::OnCreateGamePlayInfo(GamePlayInfo* info) {
    game_play_info_ = info;
    // A null record leaves the last selected mode in place.
    if (info) selected_mode_type_ = info->gameModeType();
}

void GameRule_Spider::OnDestoryGamePlayInfo(GamePlayInfo*) { game_play_info_ = nullptr; }

void GameRule_Spider::MoveFrame() {
    GameRule::MoveFrame();
    if (!game_play_info_) return;
    const engine::World* world = engine::World::Current();
    // Without a world no time passes. At a scale of 2, a frame of 0.016 seconds adds 0.032 to the
    // raw time, and to the play time only while the play clock runs.
    const double dt = (world ? world->time().deltaTime() : 0.0) * play_time_scale_;
    game_play_info_->UpdateRawPlayTime(dt);
    if (isPlayTime()) game_play_info_->UpdatePlayTime(dt);
}

void GameRule_Spider::StartGame() {
    // Raised before the base call, so anything started from there sees the new number.
    ++game_epoch_;
    GameRule::StartGame();
    SetNextState(RuleStateType::Ready);
}

void GameRule_Spider::EndGame(bool clear) {
    GameRule::EndGame(clear);
    game_play_info_ = nullptr;
}

bool GameRule_Spider::NewGame() {
    // Cleared before the base call, so a seed left by RetryGame is not carried over.
    selected_game_seed_ = 0;
    GameRule::NewGame();
    return true;
}

bool GameRule_Spider::RetryGame() {
    // Copied before the base call, while the record is still at hand. With no record, the earlier
    // seed and mode stay selected.
    if (game_play_info_) {
        selected_game_seed_ = game_play_info_->seedID();
        selected_mode_type_ = game_play_info_->gameModeType();
    }
    GameRule::RetryGame();
    return true;
}

bool GameRule_Spider::CloseGame() {
    GameRule::CloseGame();
    return true;
}

bool GameRule_Spider::SkinReady() {
    if (!IsCurrentState(RuleStateType::Ready)) return false;
    SetNextState(RuleStateType::WaitInput);
    return true;
}

bool GameRule_Spider::UndoGame() {
    // A pending state change also refuses the undo, so a second request cannot overwrite the
    // first.
    if (!IsCurrentState(RuleStateType::WaitInput) || HasNextState()) return false;
    // A held run belongs to a drag or a move about to be requested.
    if (const CardDragController* drag = CardDragController::instance(); drag && drag->isKeyCard()) return false;
    StartPlayClock();
    SetNextState(RuleStateType::Undo);
    return true;
}

bool GameRule_Spider::ForceResult() {
    if (!allow_force_result_) {
        engine::Log::Warn("rule", std::string("GameRule_Spider.ForceResult refused: ") + kAllowForceResultKey + " is off");
        return false;
    }
    SetNextState(RuleStateType::Result);
    return true;
}

void GameRule_Spider::StartPlayClock() {
    // A running clock is left alone. Otherwise the manager starts it, and this rule does so itself
    // only when there is no manager.
    if (isPlayTime()) return;
    if (GameRuleManager* manager = GameRuleManager::instance()) {
        manager->PlayTime();
    } else {
        PlayTime();
    }
}

}  // namespace Client::Rule::Spider
