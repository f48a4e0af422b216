/*
 * When the routine is refused, on_finish runs before StartPlay returns; when it starts, nothing
 * here calls on_finish.
 */
#include "rule/card_action.h"

#include <string>

#include "engine/base/log.h"

namespace Client::Rule {

void CardActionImpl::StartPlay(engine::Routine routine, const OnFinish& on_finish) {
    if (StartRoutine(std::move(routine))) return;
    engine::Log::Error("CardAction", typeName() + ": cannot play on an inactive component; finished at once");
    if (on_finish) on_finish();
}

}  // namespace Client::Rule
