#pragma once

#include <functional>
#include <unordered_map>

#include "engine/random.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace Client::Base {

// Calls an action after a delay in game time; the caller may cancel it by handle. A handle is
// forgotten once its call has run or been cancelled.
class InvokerManager : public engine::Singleton<InvokerManager> {
public:
    using InvokeHandle = engine::Handle128;

    // Never runs the action inside this call, not even for 0 seconds.
    InvokeHandle Invoke(float time, std::function<void()> on_invoke);
    void CancelInvoke(const InvokeHandle& handle);
    bool IsInvoking(const InvokeHandle& handle) const { return invoke_dict_.contains(handle); }
    size_t invokingCount() const { return invoke_dict_.size(); }

private:
    std::unordered_map<InvokeHandle, engine::RoutineHandle, engine::Handle128Hash> invoke_dict_;
};

}  // namespace Client::Base
