#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/async_op.h"

namespace engine {

// Identifies a started routine or delayed call; stopping a finished one is a no-op.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a delayed call does when its component is disabled or its object deactivated.
enum class InvokePolicy { CancelOnDisable, KeepWhenDisabled };

namespace detail {

enum class WaitKind { NextFrame, Seconds, SecondsUnscaled, Until, While, Operation };

struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
    AsyncOp operation;
    // Filled in when the routine suspends.
    uint64_t frame = 0;
    double start_time = 0.0;
};

inline Wait MakeWait(WaitKind kind) {
    Wait w;
    w.kind = kind;
    return w;
}

bool WaitSatisfiedNow(const Wait& wait);
// Hands the wait to the routine that is running now.
void SuspendCurrentRoutine(std::coroutine_handle<> handle, Wait wait);

}  // namespace detail

// A frame-stepped routine: a C++20 coroutine returning Routine, started by a component's
// StartRoutine. Its first segment runs inside the start call up to the first wait.
// Bodies take arguments by value; a capturing lambda must not be the coroutine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a child routine: it starts at once and resumes its parent when it ends, so a child
    // that never waits costs no frame.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const {
        if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
    }

    // Scheduler side.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitable wait; build one with the functions below.
class WaitFor {
public:
    explicit WaitFor(detail::Wait wait) : wait_(std::move(wait)) {}
    bool await_ready() const { return detail::WaitSatisfiedNow(wait_); }
    void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrentRoutine(h, std::move(wait_)); }
    void await_resume() const {}

private:
    detail::Wait wait_;
};

// Resumes in the next frame's routine phase.
inline WaitFor NextFrame() { return WaitFor(detail::MakeWait(detail::WaitKind::NextFrame)); }
// Game time (scaled). Resumes at the first routine phase of a later frame once `seconds` have
// passed (within 1e-6 s); never in the starting frame, even for 0.
inline WaitFor WaitSeconds(double seconds) {
    detail::Wait w = detail::MakeWait(detail::WaitKind::Seconds);
    w.seconds = seconds;
    return WaitFor(std::move(w));
}
inline WaitFor WaitSecondsUnscaled(double seconds) {
    detail::Wait w = detail::MakeWait(detail::WaitKind::SecondsUnscaled);
    w.seconds = seconds;
    return WaitFor(std::move(w));
}
// Tested at once, so a satisfied wait costs no frame; otherwise polled in the routine phase of
// each later frame (a wait that suspends always resumes in a later frame).
inline WaitFor WaitUntil(std::function<bool()> predicate) {
    detail::Wait w = detail::MakeWait(detail::WaitKind::Until);
    w.predicate = std::move(predicate);
    return WaitFor(std::move(w));
}
inline WaitFor WaitWhile(std::function<bool()> predicate) {
    detail::Wait w = detail::MakeWait(detail::WaitKind::While);
    w.predicate = std::move(predicate);
    return WaitFor(std::move(w));
}
inline WaitFor WaitForOperation(AsyncOp op) {
    detail::Wait w = detail::MakeWait(detail::WaitKind::Operation);
    w.operation = std::move(op);
    return WaitFor(std::move(w));
}
inline WaitFor operator co_await(AsyncOp op) { return WaitForOperation(std::move(op)); }

}  // namespace engine
