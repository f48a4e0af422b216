#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"

namespace engine {

class Component;
class Time;

// Runs routines and delayed calls. Each waits for its condition and resumes in the routine phase,
// in start order; work started during the phase waits for the next frame's phase.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first segment now. The owner must be valid; callers check activity.
    RoutineHandle Start(Component& owner, Routine routine);
    RoutineHandle Invoke(Component& owner, double seconds, std::function<void()> fn, InvokePolicy policy);

    // A routine stopped from inside its own body never resumes; its frame goes once control returns.
    void Stop(RoutineHandle handle);
    // Every routine and delayed call of the owner.
    void StopOwner(const Component& owner);
    // Routines (not delayed calls) of the owner: its object went inactive.
    void StopRoutinesOfOwner(const Component& owner);
    // Delayed calls with CancelOnDisable: the owner was disabled.
    void CancelOnDisable(const Component& owner);

    // The routine phase.
    void RunPhase();

    bool IsRunning(RoutineHandle handle) const;
    size_t CountForOwner(const Component& owner) const;
    size_t liveCount() const;

    // Called with a description when a routine or delayed call throws; rethrown when it returns true.
    void SetErrorHandler(std::function<bool(const Component*, const char* what)> handler) {
        error_handler_ = std::move(handler);
    }

    // The scheduler whose routine is executing now (for awaiters).
    struct Record;
    static Record* CurrentRecord();
    static void Suspend(Record& record, std::coroutine_handle<> leaf, detail::Wait wait);

private:
    bool Satisfied(const Record& record) const;
    void Resume(Record& record);
    void Finish(Record& record);
    void Compact();

    const Time& time_;
    std::vector<std::unique_ptr<Record>> records_;
    uint64_t next_id_ = 0;
    std::function<bool(const Component*, const char*)> error_handler_;
};

}  // namespace engine
