/*
 * Counts and traces each request before forwarding it, so both happen even with no prepare hook
 * set.
 */
#include "scenes/game/exit_ad.h"

#include "core/base/trace.h"

namespace Client::Scene::Game {

void ExitAd::SetPrepare(Prepare prepare) { prepare_ = std::move(prepare); }

void ExitAd::Request() {
    ++request_count_;
    Base::Trace::Write("exit ad requested");
    if (prepare_) prepare_(kPlacementId, kHandlerName);
}

}  // namespace Client::Scene::Game
