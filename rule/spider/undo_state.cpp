/*
 * Entering the state sends one undo request through the logic agent and leaves the rest to the
 * reply. With a rule present, the missing-agent path and every branch of the reply lead back to
 * WaitInput.
 */
#include "rule/spider/undo_state.h"

#include "engine/base/log.h"
#include "rule/card_action_system.h"
#include "rule/logic_agent.h"
#include "rule/protocol/spider/undo_ack.h"
#include "rule/spider/game_rule_spider.h"

namespace Client::Rule::Spider {

void UndoState::StateEnter() {
    GameRule_Spider* rule = GameRule_Spider::instance();
    if (!rule) return;
    LogicAgent* agent = LogicAgent::instance();
    if (!agent) {
        // With no agent no reply can arrive, so WaitInput is requested here or the rule would stay
        // in this state.
        engine::Log::Error("rule", "UndoState: no gateway");
        rule->SetNextState(RuleStateType::WaitInput);
        return;
    }
    agent->RequestUndo_Spider([rule](const Protocol::Spider::UndoAck& ack) {
        // UndoAction gets this as its completion callback; the other branches call it directly.
        auto on_finish = rule->BindToGame(std::function<void()>([rule] { rule->SetNextState(RuleStateType::WaitInput); }));
        if (ack.result != 0) {
            on_finish();
            return;
        }
        if (CardActionSystem* actions = CardActionSystem::instance()) {
            actions->UndoAction(on_finish);
        } else {
            engine::Log::Error("rule", "UndoState: no card action system; the undo is not played");
            on_finish();
        }
    });
}

}  // namespace Client::Rule::Spider
