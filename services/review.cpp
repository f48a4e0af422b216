/*
 * Runs the review prompt as two waits in a row: the service answers through a callback into a
 * shared Step, and the routine looks at that Step once a frame until it is answered or the time is
 * up. The scripted service holds its answers in pending_ until MoveFrame finds them due. Both
 * StartReview forms lead to AOSReview, the one with a callback by way of ReviewThen.
 */
#include "services/review.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/world.h"
#include "services/ads_sdk_stand_in.h"
#include "services/due_entries.h"
#include "services/service_environment.h"

namespace PJ::Helper {

void ReviewSdkStandIn::Schedule(const char* call, Answer answer, Done done) {
    // The call is recorded before the script is consulted, so one that gets no answer is listed
    // too, for example "request@12".
    calls_.push_back(std::string(call) + "@" + std::to_string(CurrentFrame()));
    if (answer == Answer::Never) return;
    // A scripted count of zero or less is raised to one frame.
    pending_.push_back({std::max(1, script_.frames), answer == Answer::Ok, std::move(done)});
}

void ReviewSdkStandIn::MoveFrame() {
    std::vector<Pending> due = TakeDue(pending_);
    for (Pending& p : due) {
        if (p.done) p.done(p.ok);
    }
}

}  // namespace PJ::Helper

namespace {

// One answer of the review service, shared with the routine that waits for it.
struct Step {
    bool answered = false;
    bool ok = false;
};

}  // namespace

engine::Routine Review::AOSReview() {
    auto& env = PJ::Helper::ServiceEnvironment::Current();
    if (!env.profile.IsAndroid() || !env.review) co_return;
    // The callback shares ownership of the Step, so an answer that comes after the wait has ended
    // still writes to live memory.
    auto request = std::make_shared<Step>();
    env.review->RequestReviewFlow([request](bool ok) { *request = {true, ok}; });
    const double start = object().world().time().unscaledTime();
    while (!request->answered && object().world().time().unscaledTime() - start < kWaitSeconds) {
        co_await engine::NextFrame();
    }
    if (!request->answered || !request->ok) {
        if (!request->answered) engine::Log::Warn("review", "the review flow request gave no answer in time");
        co_return;
    }
    auto launch = std::make_shared<Step>();
    env.review->LaunchReviewFlow([launch](bool ok) { *launch = {true, ok}; });
    const double launched = object().world().time().unscaledTime();
    while (!launch->answered && object().world().time().unscaledTime() - launched < kWaitSeconds) {
        co_await engine::NextFrame();
    }
    if (!launch->answered) {
        engine::Log::Warn("review", "the review flow did not complete in time");
        co_return;
    }
    // env refers to the process-wide environment, so the hook used is the one installed now, not
    // the one from when the routine began.
    if (launch->ok && env.hooks.mark_reviewed) env.hooks.mark_reviewed();
}

void Review::StartReview() {
    if (PJ::Helper::ServiceEnvironment::Current().profile.IsAndroid()) StartRoutine(AOSReview());
}

engine::Routine Review::ReviewThen(std::function<void()> on_end) {
    // Every early co_return in AOSReview comes back here, so on_end also follows a timeout or an
    // error.
    co_await AOSReview();
    if (on_end) on_end();
}

void Review::StartReview(std::function<void()> on_end) {
    if (!PJ::Helper::ServiceEnvironment::Current().profile.IsAndroid()) {
        if (on_end) on_end();
        return;
    }
    StartRoutine(ReviewThen(std::move(on_end)));
}
