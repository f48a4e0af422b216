/*
 * Creates and completes operations through state shared by their copies, which is why const
 * methods can change it.
 */
#include "engine/async_op.h"

namespace engine {

AsyncOp AsyncOp::Pending(std::string what) {
    AsyncOp op;
    op.state_ = std::make_shared<State>();
    op.state_->what = std::move(what);
    return op;
}

AsyncOp AsyncOp::Failed(std::string what) {
    AsyncOp op = Pending(std::move(what));
    op.Complete(true);
    return op;
}

const std::string& AsyncOp::what() const {
    static const std::string kNone;
    return state_ ? state_->what : kNone;
}

void AsyncOp::SetProgress(float progress) const {
    if (state_ && !state_->done) state_->progress = progress;
}

void AsyncOp::Complete(bool failed) const {
    // The first completion wins: a later Complete(true) can't turn a success into a failure.
    if (!state_ || state_->done) return;
    state_->done = true;
    state_->failed = failed;
    state_->progress = 1.f;
}

}  // namespace engine
