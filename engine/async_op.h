#pragma once

#include <memory>
#include <string>

namespace engine {

// A long-running operation (scene load or unload) that completes on a later frame.
// Copies share one state. Routines can `co_await` it.
class AsyncOp {
public:
    // A new, pending operation.
    static AsyncOp Pending(std::string what);
    // An operation that has already failed (refused requests).
    static AsyncOp Failed(std::string what);

    AsyncOp() = default;

    bool valid() const { return state_ != nullptr; }
    // An empty op counts as done.
    bool isDone() const { return !state_ || state_->done; }
    bool failed() const { return state_ && state_->failed; }
    float progress() const { return isDone() ? 1.f : state_->progress; }
    const std::string& what() const;

    // Engine side.
    void SetProgress(float progress) const;
    void Complete(bool failed = false) const;

    bool operator==(const AsyncOp& other) const { return state_ == other.state_; }

private:
    struct State {
        std::string what;
        bool done = false;
        bool failed = false;
        float progress = 0.f;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
