/*
 * Ends the game through the rule as cleared, then records a cleared game as the previous end type
 * with the rule manager.
 */
#include "rule/spider/result_state.h"

#include "rule/game_rule_manager.h"
#include "rule/spider/game_rule_spider.h"

namespace Client::Rule::Spider {

void ResultState::StateEnter() {
    if (GameRule_Spider* rule = GameRule_Spider::instance()) rule->EndGame(true);
    if (GameRuleManager* manager = GameRuleManager::instance()) manager->SetPrevRuleEndType(GameRuleStartType::NewGame_Clear);
}

}  // namespace Client::Rule::Spider
