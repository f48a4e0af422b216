/*
 * Steps coroutines and timed callbacks frame by frame from one list of heap-allocated records.
 * Start and Invoke append a record, a wait inside a coroutine finds its record through g_current,
 * and RunPhase tests the waits and resumes or calls whatever is ready. Stopping marks a record
 * dead and frees its coroutine at once unless it is executing. Records are erased only by the
 * Compact call that ends RunPhase, so references to them hold while user code runs.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/component.h"
#include "engine/time.h"

namespace engine {

struct RoutineScheduler::Record {
    uint64_t id = 0;
    const Component* owner = nullptr;
    // Owns the outermost coroutine frame; an awaited Routine held in that frame is destroyed along
    // with it.
    Routine::Handle root;
    // The coroutine to resume next, not owned. When a parent awaits a child and the child waits,
    // this is the child while root is still the parent.
    std::coroutine_handle<> leaf;
    detail::Wait wait;
    // True while the coroutine executes or its wait is being tested; Stop must not destroy the
    // frame during that time.
    bool running = false;
    bool dead = false;
    bool is_invoke = false;
    InvokePolicy policy = InvokePolicy::CancelOnDisable;
    std::function<void()> callback;

    // Clears both handles, so a later call, such as the one from the scheduler's destructor, does
    // nothing.
    void DestroyFrame() {
        if (root) root.destroy();
        root = {};
        leaf = {};
    }
};

namespace {
// One slot for all schedulers. Resume saves and restores it, so a routine that starts another is
// current again afterwards.
RoutineScheduler::Record* g_current = nullptr;
// Absorbs rounding in elapsed time: 0.9999995 s is enough for a 1 s wait.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

namespace detail {

// Timed waits and NextFrame give false here, so they suspend even for 0 seconds. An empty
// predicate counts as satisfied for both Until and While and cannot block a routine forever.
bool WaitSatisfiedNow(const Wait& wait) {
    switch (wait.kind) {
        case WaitKind::Until: return !wait.predicate || wait.predicate();
        case WaitKind::While: return !wait.predicate || !wait.predicate();
        case WaitKind::Operation: return wait.operation.isDone();
        default: return false;
    }
}

void SuspendCurrentRoutine(std::coroutine_handle<> handle, Wait wait) {
    RoutineScheduler::Record* record = RoutineScheduler::CurrentRecord();
    if (!record) {
        Log::Error("routine", "a routine waited without being started by StartRoutine; it never resumes");
        return;
    }
    RoutineScheduler::Suspend(*record, handle, std::move(wait));
}

}  // namespace detail

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records_) r->DestroyFrame();
}

RoutineScheduler::Record* RoutineScheduler::CurrentRecord() { return g_current; }

// Stores only what to resume and why. Resume stamps the frame and start time once control is back.
void RoutineScheduler::Suspend(Record& record, std::coroutine_handle<> leaf, detail::Wait wait) {
    record.leaf = leaf;
    record.wait = std::move(wait);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    auto record = std::make_unique<Record>();
    record->id = ++next_id_;
    record->owner = &owner;
    record->root = root;
    // The record lives on the heap, so this reference survives records_ growing when the first
    // segment starts more routines.
    Record& r = *record;
    records_.push_back(std::move(record));
    Resume(r);
    return RoutineHandle{r.id};
}

RoutineHandle RoutineScheduler::Invoke(Component& owner, double seconds, std::function<void()> fn,
                                       InvokePolicy policy) {
    auto record = std::make_unique<Record>();
    record->id = ++next_id_;
    record->owner = &owner;
    record->is_invoke = true;
    record->policy = policy;
    record->callback = std::move(fn);
    record->wait.kind = detail::WaitKind::Seconds;
    record->wait.seconds = seconds;
    // No coroutine runs here, so Resume cannot stamp the wait. With a delay of 0 in frame 10, the
    // call runs in the first phase after frame 10.
    record->wait.frame = time_.frameCount();
    record->wait.start_time = time_.time();
    records_.push_back(std::move(record));
    return RoutineHandle{records_.back()->id};
}

void RoutineScheduler::Resume(Record& record) {
    Record* previous = g_current;
    g_current = &record;
    record.running = true;
    // Without a leaf this is the first run, from the root. Later runs enter the innermost
    // coroutine directly; when it ends, its final awaiter passes control to the parent within this
    // same resume.
    std::coroutine_handle<> target = record.leaf ? record.leaf : std::coroutine_handle<>(record.root);
    record.leaf = {};
    target.resume();
    record.running = false;
    g_current = previous;
    // A routine stopped during its own run is suspended but dead, so it falls through to Finish,
    // which frees the frame Stop had to leave.
    if (record.root && !record.root.done() && !record.dead) {
        // Suspended on a new wait: it counts from this frame and this time.
        record.wait.frame = time_.frameCount();
        record.wait.start_time =
            record.wait.kind == detail::WaitKind::SecondsUnscaled ? time_.unscaledTime() : time_.time();
        return;
    }
    std::exception_ptr error;
    // Copied out first, because Finish destroys the promise that holds it.
    if (record.root && record.root.done()) error = record.root.promise().exception;
    Finish(record);
    if (error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        const bool rethrow = error_handler_ ? error_handler_(record.owner, what.c_str()) : false;
        if (!error_handler_) Log::Error("routine", "a routine threw and was stopped: " + what);
        if (rethrow) std::rethrow_exception(error);
    }
}

// Ends a record but leaves it in the list for Compact. Clearing the callback releases whatever it
// captured.
void RoutineScheduler::Finish(Record& record) {
    record.dead = true;
    record.DestroyFrame();
    record.callback = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& r : records_) {
        if (r->id != handle.id) continue;
        if (r->dead) return;
        r->dead = true;
        // Destroying an executing coroutine is undefined behaviour, so a running record is only
        // marked and its runner finishes it.
        if (!r->running) Finish(*r);
        return;
    }
}

void RoutineScheduler::StopOwner(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner == &owner && !r->dead) Stop(RoutineHandle{r->id});
    }
}

void RoutineScheduler::StopRoutinesOfOwner(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner == &owner && !r->dead && !r->is_invoke) Stop(RoutineHandle{r->id});
    }
}

void RoutineScheduler::CancelOnDisable(const Component& owner) {
    for (auto& r : records_) {
        if (r->owner == &owner && !r->dead && r->is_invoke && r->policy == InvokePolicy::CancelOnDisable) {
            Stop(RoutineHandle{r->id});
        }
    }
}

bool RoutineScheduler::Satisfied(const Record& record) const {
    const detail::Wait& w = record.wait;
    // Tested before the kind, so no wait ends in the frame it began and a predicate is not polled
    // in that frame.
    if (time_.frameCount() <= w.frame) return false;
    switch (w.kind) {
        case detail::WaitKind::NextFrame: return true;
        case detail::WaitKind::Seconds: return time_.time() - w.start_time >= w.seconds - kWaitTolerance;
        case detail::WaitKind::SecondsUnscaled:
            return time_.unscaledTime() - w.start_time >= w.seconds - kWaitTolerance;
        case detail::WaitKind::Until: return !w.predicate || w.predicate();
        case detail::WaitKind::While: return !w.predicate || !w.predicate();
        case detail::WaitKind::Operation: return w.operation.isDone();
    }
    return false;
}

void RoutineScheduler::RunPhase() {
    // Fixed up front: records appended by the code run below wait for the next phase. Indexing is
    // needed because those appends may reallocate the vector.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = *records_[i];
        if (r.dead || r.running) continue;
        // A predicate may stop its own routine; keep the frame until it returns.
        r.running = true;
        const bool ready = Satisfied(r);
        r.running = false;
        if (r.dead) {
            Finish(r);
            continue;
        }
        if (!ready) continue;
        if (r.is_invoke) {
            // The callback is moved out and the record finished before the call, so the callback
            // already sees itself as no longer running and stopping its handle does nothing.
            auto fn = std::move(r.callback);
            Finish(r);
            try {
                if (fn) fn();
            } catch (const std::exception& e) {
                const bool rethrow = error_handler_ ? error_handler_(r.owner, e.what()) : false;
                if (!error_handler_) Log::Error("routine", std::string("a delayed call threw: ") + e.what());
                if (rethrow) throw;
            }
        } else {
            Resume(r);
        }
    }
    Compact();
}

// Erasing keeps the order of the remaining records, which is what makes phases run in start order.
void RoutineScheduler::Compact() {
    std::erase_if(records_, [](const auto& r) { return r->dead && !r->running; });
}

// Also true for a routine that is merely waiting. Ids start at 1, so an empty handle matches
// nothing.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) { return r->id == handle.id && !r->dead; });
}

size_t RoutineScheduler::CountForOwner(const Component& owner) const {
    return static_cast<size_t>(
        std::count_if(records_.begin(), records_.end(), [&](const auto& r) { return r->owner == &owner && !r->dead; }));
}

size_t RoutineScheduler::liveCount() const {
    return static_cast<size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->dead; }));
}

}  // namespace engine
