/*
 * Brings up the configured rules, lets one of them at a time receive the scene's commands and
 * passes the events of the registered rules on to its own listeners. Init has to run before
 * ActiveGameRule, because activation looks a rule up in the dictionary that Init fills. Frames and
 * commands then go to the active rule alone, until UnInit takes everything down in the opposite
 * order.
 */
#include "rule/game_rule_manager.h"

#include <string>

#include "engine/base/log.h"

namespace Client::Rule {

void GameRuleManager::Init() {
    // A separate first pass, so that each rule's Init can already reach the static instance of any
    // other listed rule.
    for (const auto& ref : rule_list_) {
        if (GameRule<>* rule = ref.get()) rule->InitInstance();
    }
    for (const auto& ref : rule_list_) {
        GameRule<>* rule = ref.get();
        if (!rule) continue;
        const auto type = rule->gameType();
        // With two rules of type 0 in the list, the second is logged and skipped: it gets no event
        // handlers and no Init, though its InitInstance has already run.
        if (rule_dict_.contains(type)) {
            engine::Log::Error("rule", "GameRuleManager: a second rule for game type " +
                                           std::to_string(static_cast<int>(type)) + ", first kept");
            continue;
        }
        // Handlers are attached before Init, so an event raised while a rule initialises is
        // already forwarded.
        rule->onGameReady.Add(this, &GameRuleManager::OnRuleReady);
        rule->onGameStart.Add(this, &GameRuleManager::OnRuleStart);
        rule->onGameEnd.Add(this, &GameRuleManager::OnRuleEnd);
        rule->Init();
        rule_dict_.emplace(type, ref);
    }
}

void GameRuleManager::UnInit() {
    // The active rule is deactivated while it is still initialised; its UnInit follows in the loop
    // below.
    if (GameRule<>* rule = actived_rule_.get()) rule->Deactive();
    actived_rule_.Reset();
    for (const auto& ref : rule_list_) {
        GameRule<>* rule = ref.get();
        if (!rule) continue;
        // A duplicate of a type was never initialised.
        auto it = rule_dict_.find(rule->gameType());
        if (it == rule_dict_.end() || it->second != ref) continue;
        rule->UnInit();
        rule->onGameReady.Remove(this, &GameRuleManager::OnRuleReady);
        rule->onGameStart.Remove(this, &GameRuleManager::OnRuleStart);
        rule->onGameEnd.Remove(this, &GameRuleManager::OnRuleEnd);
    }
    // Runs after every registered rule's UnInit, so those can still use each other's instances.
    // Duplicates are included, since they went through InitInstance too. The list itself is kept,
    // which allows another Init.
    for (const auto& ref : rule_list_) {
        if (GameRule<>* rule = ref.get()) rule->UnInitInstance();
    }
    rule_dict_.clear();
}

void GameRuleManager::ActiveGameRule(Data::Definition::GameType game_type) {
    auto it = rule_dict_.find(game_type);
    if (it == rule_dict_.end() || !it->second) return;
    // The lookup above has already succeeded, so an unknown type returns before the current rule
    // is disturbed.
    if (GameRule<>* old_rule = actived_rule_.get()) old_rule->Deactive();
    actived_rule_ = it->second;
    actived_rule_->Active();
}

void GameRuleManager::MoveFrame() {
    if (GameRule<>* rule = actived_rule_.get()) rule->MoveFrame();
}

void GameRuleManager::StartGame() {
    if (GameRule<>* rule = actived_rule_.get()) rule->StartGame();
}

void GameRuleManager::EndGame(bool clear) {
    if (GameRule<>* rule = actived_rule_.get()) rule->EndGame(clear);
}

void GameRuleManager::NewGame() {
    if (GameRule<>* rule = actived_rule_.get()) rule->NewGame();
}

void GameRuleManager::RetryGame() {
    if (GameRule<>* rule = actived_rule_.get()) rule->RetryGame();
}

void GameRuleManager::CloseGame() {
    if (GameRule<>* rule = actived_rule_.get()) rule->CloseGame();
}

void GameRuleManager::PlayTime() {
    if (GameRule<>* rule = actived_rule_.get()) rule->PlayTime();
}

void GameRuleManager::SkipReady() {
    if (GameRule<>* rule = actived_rule_.get()) rule->SkinReady();
}

// The new orientation is not passed on; the rule gets the same call as from SkipReady, and its
// result is dropped.
void GameRuleManager::ChangeOrientation(engine::ScreenOrientation) {
    if (GameRule<>* rule = actived_rule_.get()) rule->SkinReady();
}

bool GameRuleManager::UndoGame() {
    GameRule<>* rule = actived_rule_.get();
    return rule && rule->UndoGame();
}

bool GameRuleManager::AutoClear() {
    GameRule<>* rule = actived_rule_.get();
    return rule && rule->AutoClear();
}

bool GameRuleManager::isGameReady() const {
    const GameRule<>* rule = actived_rule_.get();
    return rule && rule->isGameReady();
}

bool GameRuleManager::isClear() const {
    const GameRule<>* rule = actived_rule_.get();
    return rule && rule->isClear();
}

bool GameRuleManager::isPlayTime() const {
    const GameRule<>* rule = actived_rule_.get();
    return rule && rule->isPlayTime();
}

// False does not prove that a game is running: without an active rule this is false, while a rule
// that has not started a game yet answers true.
bool GameRuleManager::isGameEnd() const {
    const GameRule<>* rule = actived_rule_.get();
    return rule && rule->isGameEnd();
}

GameRuleStartType GameRuleManager::gameRuleStartType() const {
    const GameRule<>* rule = actived_rule_.get();
    return rule ? rule->gameRuleStartType() : GameRuleStartType::Unknown;
}

}  // namespace Client::Rule
