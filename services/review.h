#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace PJ::Helper {

// The store's in-app review service: a flow request, then the flow's launch, each answered once, on
// a later frame, with success or an error.
class ReviewSdk {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~ReviewSdk() = default;
    virtual void RequestReviewFlow(Done done) = 0;
    virtual void LaunchReviewFlow(Done done) = 0;
    virtual void MoveFrame() = 0;
};

// Scripted per step: ok, error or never, after a number of frames.
class ReviewSdkStandIn final : public ReviewSdk {
public:
    enum class Answer { Ok, Error, Never };
    struct Script {
        Answer request = Answer::Ok;
        Answer launch = Answer::Ok;
        int frames = 3;
    };

    void SetScript(Script script) { script_ = script; }
    const std::vector<std::string>& calls() const { return calls_; }

    void RequestReviewFlow(Done done) override { Schedule("request", script_.request, std::move(done)); }
    void LaunchReviewFlow(Done done) override { Schedule("launch", script_.launch, std::move(done)); }
    void MoveFrame() override;

private:
    struct Pending {
        int frames_left = 1;
        bool ok = true;
        Done done;
    };
    void Schedule(const char* call, Answer answer, Done done);

    Script script_;
    std::vector<std::string> calls_;
    std::vector<Pending> pending_;
};

}  // namespace PJ::Helper

// The store review prompt after a won deal: on Android a routine that requests the review flow,
// launches it and, when it completes without error, marks the profile as reviewed. Each wait ends after
// kWaitSeconds of unscaled time, without marking. On iOS and elsewhere nothing happens.
class Review : public engine::Component {
public:
    static constexpr double kWaitSeconds = 30.0;

    engine::Routine AOSReview();
    void iOSReview() {}
    void StartReview();
    // The Android routine for a caller that waits for it: `on_end` runs once when it has ended,
    // marked or not (at once off Android).
    void StartReview(std::function<void()> on_end);

private:
    engine::Routine ReviewThen(std::function<void()> on_end);
};

class iOSReviewRequest : public engine::Component {
public:
    void Request() {}
};
