#pragma once

#include <functional>

namespace Client::Scene::Game {

// The store's review prompt: on iPhone the store's own flow is asked for; on Android the review
// routine runs and its end is awaited (at most kWaitSeconds).
class StoreReview {
public:
    static constexpr double kWaitSeconds = 10.0;

    struct Service {
        std::function<void()> ios_review;
        std::function<void(std::function<void()> on_done)> aos_review;
    };
    static void SetService(Service service);
    static void IOSReview();
    static void AOSReview(std::function<void()> on_done);

private:
    static inline Service service_;
};

}  // namespace Client::Scene::Game
