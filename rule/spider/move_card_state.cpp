/*
 * Sends the held run to the engine gateway and turns the answer into the next state. A refusal
 * puts the run back and returns to WaitInput; an accepted move goes to the card action system,
 * whose finish callback leads to Result or WaitInput. The target pile must be set before entry,
 * because leaving resets it to 0.
 */
#include "rule/spider/move_card_state.h"

#include <string>

#include "engine/base/log.h"
#include "rule/card_action_system.h"
#include "rule/card_drag_controller.h"
#include "rule/logic_agent.h"
#include "rule/protocol/spider/move_card_ack.h"
#include "rule/spider/game_rule_spider.h"
#include "table/card.h"
#include "table/slot.h"

namespace Client::Rule::Spider {

void MoveCardState::StateEnter() {
    GameRule_Spider* rule = GameRule_Spider::instance();
    if (!rule) return;
    CardDragController* drag = CardDragController::instance();
    LogicAgent* agent = LogicAgent::instance();
    const Object::Card* key_card = drag ? drag->keyCard() : nullptr;
    if (!agent || !key_card || !key_card->slot() || target_slot_uid_ == 0) {
        engine::Log::Error("rule", "MoveCardState: no run, target or gateway for the move");
        if (drag) drag->RestoreDragCard();
        rule->SetNextState(RuleStateType::WaitInput);
        return;
    }
    agent->RequestMoveCard_Spider(
        key_card->slot()->uniqueID(), target_slot_uid_, drag->GetIDListOfCard(),
        [rule, drag](const Protocol::Spider::MoveCardAck& ack) {
            if (ack.result != 0) {
                drag->RestoreDragCard();
                rule->SetNextState(RuleStateType::WaitInput);
                return;
            }
            drag->Clear();
            const RuleStateType next = ack.isClearGame() ? RuleStateType::Result : RuleStateType::WaitInput;
            // The next state is chosen from the answer now but set when the animation ends;
            // BindToGame drops the change if a newer game has started.
            auto on_finish = rule->BindToGame(std::function<void()>([rule, next] { rule->SetNextState(next); }));
            if (CardActionSystem* actions = CardActionSystem::instance()) {
                actions->Action(&ack, on_finish);
            } else {
                engine::Log::Error("rule", "MoveCardState: no card action system; the move is not played");
                // With no animation to report its end, the callback is run here, or the rule would
                // stay in MoveCard.
                on_finish();
            }
        });
}

}  // namespace Client::Rule::Spider
