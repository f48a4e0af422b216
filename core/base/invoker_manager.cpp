/*
 * Runs actions after a delay by pairing a new handle with a routine started through the
 * component's own Invoke. The map holds an entry only while its call is pending.
 */
#include "core/base/invoker_manager.h"

#include "engine/base/log.h"

namespace Client::Base {

InvokerManager::InvokeHandle InvokerManager::Invoke(float time, std::function<void()> on_invoke) {
    const InvokeHandle handle = engine::Random::Shared().NewHandle();
    const engine::RoutineHandle routine = Component::Invoke(
        time,
        [this, handle, on_invoke = std::move(on_invoke)] {
            // Erased before the action runs, so inside it IsInvoking is already false and
            // cancelling the same handle does nothing.
            invoke_dict_.erase(handle);
            if (on_invoke) on_invoke();
        },
        engine::InvokePolicy::KeepWhenDisabled);
    if (!routine) {
        engine::Log::Error("invoker", "InvokerManager.Invoke refused: the manager is not active");
        // This handle was never stored, so it reads as not invoking and cancelling it has no
        // effect.
        return handle;
    }
    invoke_dict_.emplace(handle, routine);
    return handle;
}

void InvokerManager::CancelInvoke(const InvokeHandle& handle) {
    auto it = invoke_dict_.find(handle);
    if (it == invoke_dict_.end()) return;
    StopRoutine(it->second);
    invoke_dict_.erase(it);
}

}  // namespace Client::Base
